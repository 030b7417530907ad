// Search and highlighter on the bundled sample data, with a yield that does nothing.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "app/Form1.h"
#include "search/Class2.h"
#include "search/Class3.h"

namespace {

using namespace telvira;

class QuietPlatform : public Platform {
public:
    void yield() override {}
    void endProgram() override {}
    bool openAddress(const std::u16string&) override { return true; }
    void sendCtrlHome() override {}
    std::filesystem::path programFolder() const override { return {}; }
    std::filesystem::path dataFolder() const override { return TELVIRA_SAMPLE_DATA; }
};

struct Reader {
    QuietPlatform platform;
    Form1 form{platform};
    Reader() {
        form.Initialize(u"");
        form.Activate();
    }
};

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Arama alone, all chapters, as the search button runs it (pane emptied first).
void searchAll(benchmark::State& state, const char16_t* word) {
    Reader r;
    r.form.Text1.setText(word);
    int hits = 0;
    for (auto _ : state) {
        r.form.setTag(u"Ara");
        r.form.text.setText(u"");
        r.form.class2().Arama(word);
        hits = r.form.ram().List3().count();
    }
    state.counters["hits"] = hits;
    state.counters["pane_chars"] = static_cast<double>(r.form.text.Text().size());
    state.counters["peak_rss_MB"] = peakRssMb();
}

void BM_SearchAllRareWord(benchmark::State& s) {
    searchAll(s, u"mötasal");
}
void BM_SearchAllCommonWord(benchmark::State& s) {
    searchAll(s, u"gün");
}
void BM_SearchAllStar(benchmark::State& s) {
    searchAll(s, u"*");
}

// The whole click: search, colouring and status line.
void BM_SearchButtonCommonWord(benchmark::State& state) {
    Reader r;
    r.form.Text1.setText(u"gün");
    for (auto _ : state) {
        r.form.SetFocus(FocusTarget::Text1);
        r.form.click(r.form.cmd1);
    }
    state.counters["spans"] = static_cast<double>(r.form.text.spans().size());
}

// Colouring one letter in the pane that the "*" search leaves.
void BM_BoyaOneLetterOnStarPane(benchmark::State& state) {
    Reader r;
    r.form.setTag(u"Ara");
    r.form.text.setText(u"");
    r.form.class2().Arama(u"*");
    const std::u16string pane = r.form.text.Text();
    r.form.Text1.setText(u"a");
    for (auto _ : state) {
        state.PauseTiming();
        r.form.text.setText(pane); // removes the colouring of the last round
        state.ResumeTiming();
        r.form.class3().Boya(1);
    }
    state.counters["spans"] = static_cast<double>(r.form.text.spans().size());
    state.counters["pane_chars"] = static_cast<double>(pane.size());
}

} // namespace

BENCHMARK(BM_SearchAllRareWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllCommonWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllStar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonCommonWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoyaOneLetterOnStarPane)->Unit(benchmark::kMillisecond);
