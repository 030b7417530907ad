// SPDX-License-Identifier: GPL-3.0-or-later
// The compare window's model: verses aligned by their numbers, and the search over them.
#include "core/compare/CompareForm.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/engine/WildcardPattern.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"

namespace telvira {

namespace {

// A second line of the same number joins the first in its cell.
void put(std::map<int, std::u16string>& verses, int number, std::u16string_view line) {
    auto [it, fresh] = verses.try_emplace(number, line);
    if (!fresh)
        it->second.append(u"\n").append(line);
}

// A chapter's verses by number, and its two preface lines under 0.
std::map<int, std::u16string> chapterVerses(const Chapter& chapter) {
    std::map<int, std::u16string> verses;
    for (size_t p = 1; p < 3 && p < chapter.lines.count(); ++p)
        put(verses, 0, chapter.lines.at(p));
    for (int k = 1; k <= chapter.verseCount(); ++k) {
        // Staying within 1 to verseCount() is what lets the result be dereferenced unchecked. The
        // place k is also the fallback number: a third verse with no usable number of its own is
        // filed under 3.
        const std::u16string_view line = *chapter.verse(k);
        put(verses, verseNumberOf(line, k), line);
    }
    return verses;
}

} // namespace

std::u16string ordinalWord(size_t n) {
    static constexpr std::u16string_view kWords[] = {
        u"birinci", u"ikinci",  u"üçüncü",    u"dördüncü",  u"beşinci",
        u"altıncı", u"yedinci", u"sekizinci", u"dokuzuncu", u"onuncu"};
    if (n >= 1 && n <= std::size(kWords))
        return std::u16string(kWords[n - 1]);
    // Zero and anything past ten come out as digits with a point, so 11 gives "11.".
    return decimalText(static_cast<long long>(n)) + u".";
}

int verseNumberOf(std::u16string_view line, int position) {
    // The range is tested before the cast, so the conversion to int cannot overflow. A leading 7
    // gives 7, while 2.5, 0 or 1000000 gives the position instead.
    const double n = leadingNumber(line);
    // A verse without a whole positive number of its own keeps its place's number.
    if (n >= 1 && n < 1e6 && n == std::floor(n))
        return static_cast<int>(n);
    return position;
}

// Takes the hits as the search finds them; a chapter's rows go out once all its translations
// are searched, which is when the next chapter's first hit or the end comes.
class CompareForm::Collector : public HitConsumer {
public:
    explicit Collector(CompareForm& form) : form_(form) {}
    bool take(const SearchHit& hit) override {
        // A change of file closes the previous chapter, so this counts on one file's hits arriving
        // together. On the very first hit nothing is pending and the flush does nothing.
        if (hit.file != file_)
            flush();
        file_ = hit.file;
        // Positions 1 to 3 are filed under 0, the preface. Position 4 is the first verse, so its
        // fallback number is 1, matching the numbering in chapterVerses.
        const int verse = hit.position > 3 ? verseNumberOf(hit.line, hit.position - 3) : 0;
        auto [it, fresh] = form_.hits_[hit.translation].try_emplace({hit.file, verse}, hit.line);
        if (!fresh)
            it->second.append(u"\n").append(hit.line);
        // Counts hits, not cells: two hits joined in one cell add two.
        ++form_.hitCounts_[hit.translation];
        // A set, so a verse found in several translations makes one row, and a chapter's rows go
        // out in ascending order.
        pending_.insert(verse);
        return true;
    }
    void flush() {
        if (pending_.empty())
            return;
        for (int verse : pending_)
            form_.rows_.push_back({file_, verse});
        pending_.clear();
        form_.rowsAdded.notify();
    }

private:
    CompareForm& form_;
    int file_ = 0;
    std::set<int> pending_;
};

class CompareForm::Progress : public SearchProgress {
public:
    explicit Progress(CompareForm& form) : form_(form) {}
    // The callback may lead back into the form while the search runs. That is why the public entry
    // points that replace rows or columns return at once when searching_ is set.
    void step() override {
        if (form_.yield)
            form_.yield();
    }

private:
    CompareForm& form_;
};

CompareForm::CompareForm(std::vector<InstalledTranslation> installed)
    : installed_(std::move(installed)) {
    // Both vectors are filled in step, so one index serves installed_ and translations_ alike. At
    // first every translation is a column, in installed order.
    for (size_t i = 0; i < installed_.size(); ++i) {
        translations_.push_back(
            std::make_unique<Translation>(installed_[i].folder, installed_[i].name));
        shown_.push_back(i);
    }
}

const std::u16string& CompareForm::columnName(size_t column) const {
    return installed_[shown_[column]].name;
}

void CompareForm::setShown(std::vector<size_t> installedIndexes) {
    if (searching_)
        return;
    // These values later index installed_ and translations_ without a check, so out-of-range ones
    // are dropped here. The order given becomes the column order.
    std::erase_if(installedIndexes, [this](size_t i) { return i >= installed_.size(); });
    shown_ = std::move(installedIndexes);
    rebuildChapter();
}

void CompareForm::showChapter(std::u16string stem, int verse) {
    if (searching_)
        return;
    if (!showsSearch_ && stem == stem_ && !stem_.empty()) {
        // The same chapter: only the mark moves.
        verse_ = verse;
        marked_ = -1;
        for (size_t r = 0; r < rows_.size(); ++r)
            if (verse > 0 && rows_[r].verse == verse)
                marked_ = static_cast<int>(r);
        markMoved.notify();
        return;
    }
    stem_ = std::move(stem);
    verse_ = verse;
    rebuildChapter();
}

// Reads every shown column first to gather the union of their verse numbers, then makes one row
// per number. A verse that just one translation has still gets its row.
void CompareForm::rebuildChapter() {
    showsSearch_ = false;
    rows_.clear();
    columns_.clear();
    marked_ = -1;
    note_.clear();
    setStatus({});
    const int file = static_cast<int>(leadingNumber(stem_));
    std::vector<std::pair<size_t, int>> counts; // column, verse count, of those read whole
    std::set<int> numbers;
    for (size_t c = 0; c < shown_.size(); ++c) {
        Column column;
        column.translation = translations_[shown_[c]].get();
        if (!stem_.empty()) {
            const Chapter chapter = readChapter(*column.translation, stem_);
            if (!chapter.report.ok()) {
                note_ +=
                    (note_.empty() ? u"" : u" ") + columnName(c) + u": " + chapter.report.text();
            }
            // A file that did not open is kept out of the comparison, or its zero verses would be
            // reported as a difference between translations.
            if (chapter.report.opened == OpenResult::Ok)
                counts.emplace_back(c, chapter.verseCount());
            column.verses = chapterVerses(chapter);
            // The chapter view has no preface row; preface lines appear only among search results.
            column.verses.erase(0);
            for (const auto& [number, text] : column.verses)
                numbers.insert(number);
        }
        columns_.push_back(std::move(column));
    }
    for (int number : numbers) {
        if (number == verse_)
            marked_ = static_cast<int>(rows_.size());
        rows_.push_back({file, number});
    }
    // With no counts at all the range is empty, so the lambda never runs and front() is not
    // reached.
    const bool differ = std::any_of(counts.begin(), counts.end(), [&](const auto& c) {
        return c.second != counts.front().second;
    });
    if (differ) {
        std::u16string s = stem_ + std::u16string(texts::kCompareInChapter);
        for (size_t i = 0; i < counts.size(); ++i) {
            if (i > 0)
                s += u", ";
            // The ordinal is the column's place, not the place in counts: if the second of three
            // columns failed to open, the note names birinci and üçüncü.
            s += ordinalWord(counts[i].first + 1) + std::u16string(texts::kCompareInTranslation) +
                 decimalText(counts[i].second);
        }
        s += texts::kCompareVerses;
        note_ = note_.empty() ? s : s + u" " + note_;
    }
    rowsReplaced.notify();
}

std::u16string CompareForm::rowHeading(size_t r) const {
    const Row& row = rows_[r];
    const std::u16string verse =
        row.verse > 0 ? decimalText(row.verse) : std::u16string(texts::kComparePreface);
    if (!showsSearch_)
        return verse;
    return decimalText(row.file) + u":" + verse;
}

std::map<int, std::u16string>& CompareForm::versesOf(size_t column, int file) {
    Cached& cached = read_[column][file];
    if (!cached.read) {
        // Set before the read, so a chapter that yields nothing is not read again for each cell.
        cached.read = true;
        cached.verses =
            chapterVerses(readChapter(*translations_[shown_[column]], decimalText(file)));
    }
    return cached.verses;
}

// The text returned is a view into the form's own maps, so it must be used before the rows are
// replaced or a running search adds to that cell.
CompareForm::Cell CompareForm::cell(size_t r, size_t column) {
    const Row& row = rows_[r];
    const std::u16string* text = nullptr;
    Cell cell;
    if (!showsSearch_) {
        const auto& verses = columns_[column].verses;
        if (auto it = verses.find(row.verse); it != verses.end())
            text = &it->second;
    } else if (auto hit = hits_[column].find({row.file, row.verse}); hit != hits_[column].end()) {
        text = &hit->second;
        cell.runs = highlighter_.runs(*text);
    } else {
        // This translation had no hit here, but its verse is still fetched so it can be compared
        // with those that did.
        const auto& verses = versesOf(column, row.file);
        if (auto it = verses.find(row.verse); it != verses.end())
            text = &it->second;
    }
    cell.present = text != nullptr;
    cell.text = text ? std::u16string_view(*text) : kMissing;
    return cell;
}

std::u16string CompareForm::rowSpeech(size_t r) {
    const Row& row = rows_[r];
    std::u16string s;
    if (showsSearch_)
        s = decimalText(row.file) + std::u16string(texts::kCompareChapterWord);
    s += row.verse > 0 ? decimalText(row.verse) + std::u16string(texts::kVerseSuffix)
                       : std::u16string(texts::kComparePreface);
    for (size_t c = 0; c < shown_.size(); ++c) {
        const Cell here = cell(r, c);
        s += u"; " + columnName(c) + u": " +
             (here.present ? std::u16string(here.text)
                           : std::u16string(texts::kCompareVerseMissing));
    }
    return s;
}

void CompareForm::setStatus(std::u16string s) {
    if (s == status_)
        return;
    status_ = std::move(s);
    statusChanged.notify();
}

void CompareForm::search(std::u16string_view word, Letters letters, bool allChapters) {
    if (searching_)
        return;
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word, letters);
    // Tested before anything is cleared, so a bad pattern leaves the present rows standing.
    if (!pattern.valid()) {
        setStatus(std::u16string(texts::kBadPattern));
        return;
    }
    searching_ = true;
    showsSearch_ = true;
    rows_.clear();
    marked_ = -1;
    note_.clear(); // it spoke of the chapter the rows no longer show
    // One entry per column, sized before the run because the collector and cell() index these by
    // column unchecked.
    hits_.assign(shown_.size(), {});
    read_.assign(shown_.size(), {});
    hitCounts_.assign(shown_.size(), 0);
    highlighter_.setWord(word, letters);
    stop_.reset();
    setStatus(std::u16string(texts::kSearching));
    rowsReplaced.notify();

    // Built in column order, so a hit's translation index is also its column.
    std::vector<const Translation*> in;
    for (size_t i : shown_)
        in.push_back(translations_[i].get());
    // With no chapter chosen the whole text is searched, whatever allChapters says.
    const SearchScope scope =
        allChapters || stem_.empty() ? SearchScope::whole() : SearchScope::of(stem_);
    Collector collector(*this);
    Progress progress(*this);
    Search engine(reader_);
    // Clears the flag even if the run throws, for instance out of the yield callback; otherwise
    // the form would refuse every later search and chapter.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{searching_};
    report_ = engine.run(pattern, in, scope, collector, stop_, progress);
    // No further hit comes to push out the last chapter's rows, so they are sent here.
    collector.flush();

    std::u16string s;
    for (size_t c = 0; c < shown_.size(); ++c)
        s += (c ? u", " : u"") + columnName(c) + u": " + decimalText(hitCounts_[c]);
    const std::u16string whole = searchReportText(report_, letters);
    const std::u16string count = decimalText(report_.hits);
    // The report text is taken to begin with the total in digits. With 12 hits its first two
    // characters are cut, since the counts per column stand in their place.
    s += whole.substr(count.size()); // the found text and what could not be searched
    // Cleared ahead of the status notice, so a listener that reacts by showing a chapter is not
    // turned away.
    searching_ = false;
    setStatus(std::move(s));
}

} // namespace telvira
