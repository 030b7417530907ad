// SPDX-License-Identifier: GPL-3.0-or-later
// Parity on the bundled data: the command-line search and the window's search path give, for a
// table of words, exactly what they gave when the fixture was recorded. Large texts are kept
// as their size and digest. Run with TELVIRA_RECORD_PARITY=1 to write the fixture anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "RunProgram.h"
#include "ScriptedPlatform.h"
#include "core/events/EventTable.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

// One search, run both through the command line and through the window. The name is the key of the
// case's block in the fixture, so it must be unique and fit on one line. The flags are positional
// in the table: a row that sets a later one has to spell out those before it, as "start-ev" gives
// false for lenient to reach wordStart.
struct Case {
    const char* name;
    const char* word; // UTF-8
    int chapter;      // 0: all chapters
    bool lenient = false;
    bool wordStart = false;
    bool allWords = false;
};

// Adding, removing or renaming a row, or changing its search, calls for recording the fixture
// anew, since the test compares the number of blocks and looks each one up by name. The order of
// rows is free, because the fixture is read into a map.
const Case kCases[] = {
    {"rare", "mötasal", 0},
    {"common", "ve", 0},
    {"common-gun", "gün", 0},
    {"one-letter", "e", 0},
    {"star", "*", 0},
    {"stars", "*a*a*a*a*a*a*a*a*b", 0},
    {"star-inside", "gün*ışı", 0},
    {"question", "g?n", 0},
    {"digits", "##. ", 0},
    {"brackets", "[ç-ğ]ü[!a]", 0},
    {"literal-star", "[*]", 0},
    {"literal-bracket", "[[]", 0},
    {"small-dotless", "ışık", 0},
    {"capital-dotless", "IŞIK", 0},
    {"small-dotted", "iş", 0},
    {"capital-dotted", "İŞ", 0},
    {"dotless-is", "ış", 0},
    {"mixed-g", "dEĞİl", 0},
    {"small-g", "ğ", 0},
    {"circumflex", "Â", 0},
    {"ellipsis", "…", 0},
    {"apostrophe", "’", 0},
    {"trailing-blank", "ve ", 0},
    {"two-blanks", "  ", 0},
    {"no-hits", "yokyokyok", 0},
    {"unclosed", "[abc", 0},
    {"reversed", "[z-a]", 0},
    {"empty", "", 0},
    {"one-blank", " ", 0},
    {"chapter-common", "ve", 2},
    {"chapter-star", "*", 12},
    {"chapter-last", "gün", 114},
    {"chapter-none", "yokyokyok", 2},
    {"chapter-dotted", "İ", 7},
    {"lenient-gun", "gun", 0, true},
    {"lenient-capital", "GUN", 0, true},
    {"lenient-marked", "gün", 0, true},
    {"lenient-isik", "isik", 0, true},
    {"lenient-dotless", "ışık", 0, true},
    {"lenient-capital-i", "I", 0, true},
    {"lenient-dotted", "İş", 0, true},
    {"lenient-cok", "cok", 0, true},
    {"lenient-soyle", "soyle", 0, true},
    {"lenient-circumflex", "lazim", 0, true},
    {"lenient-apostrophe", "'", 0, true},
    {"lenient-quote", "\"", 0, true},
    {"lenient-question", "g?n", 0, true},
    {"lenient-list", "[cs]ok", 0, true},
    {"lenient-range", "[c-d]u", 0, true},
    {"lenient-star-inside", "gun*isi", 0, true},
    {"lenient-unclosed", "[abc", 0, true},
    {"lenient-chapter", "ogle", 2, true},
    {"start-ev", "ev", 0, false, true},
    {"start-gun", "gün", 0, false, true},
    {"start-star-inside", "gün*ışı", 0, false, true},
    {"start-question", "?v", 0, false, true},
    {"start-leading-star", "*ev", 0, false, true},
    {"start-leading-blank", " ev", 0, false, true},
    {"start-two-words", "bir ev", 0, false, true},
    {"start-lenient", "gun", 0, true, true},
    {"start-chapter", "ev", 2, false, true},
    {"all-two", "gün rab", 0, false, false, true},
    {"all-three", "rab ve gün", 0, false, false, true},
    {"all-lenient", "gun rab", 0, true, false, true},
    {"all-start", "gün rab", 0, false, true, true},
    {"all-wildcards", "g?n r*b", 0, false, false, true},
    {"all-blanks", "  ", 0, false, false, true},
    {"all-unclosed", "rab [abc", 0, false, false, true},
    {"all-chapter", "ve bir", 2, false, false, true},
    {"all-start-lenient-chapter", "ev gun", 7, true, true, true},
};

// Gives the size in decimal and the hash as 16 hex digits, so an empty text becomes "0
// cbf29ce484222325". A changed constant or order of steps would invalidate the digests in the
// recorded fixture.
std::string digest(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull; // FNV-1a, 64 bits
    // Unsigned, so that a byte from 0x80 up, as in UTF-8 Turkish letters, is not sign-extended and
    // flips only the low eight bits of the hash.
    for (unsigned char c : bytes) {
        h ^= c;
        // The product wraps modulo 2^64, which is well defined for unsigned integers and part of
        // the hash.
        h *= 1099511628211ull;
    }
    // Room for the longest result: 20 digits of a 64-bit size, a blank, 16 hex digits and the
    // closing NUL make 38.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%zu %016llx", bytes.size(), static_cast<unsigned long long>(h));
    return buf;
}

// Short texts are kept as they are, long ones as size and digest.
std::string shown(const std::string& s) {
    // The first line feed must also be the last byte, so "ve\n" becomes "[ve]", while two lines,
    // or text with no line feed at its end, go to the digest. The fixture thus keeps one line per
    // value.
    if (s.size() <= 200 && s.find('\n') == s.size() - 1)
        return "[" + s.substr(0, s.size() - 1) + "]";
    if (s.empty())
        return "[]";
    return digest(s);
}

// Runs the tool on the bundled data and lists its exit status and both streams under "cli."
// labels. The labels also keep these lines from being taken for the start of a case in
// readFixture.
std::string commandLine(const Case& c) {
    std::vector<std::string> args{"--data", TELVIRA_SAMPLE_DATA};
    // Chapter 0 passes no option, which leaves the tool searching all chapters.
    if (c.chapter)
        args.insert(args.end(), {"--chapter", std::to_string(c.chapter)});
    if (c.lenient)
        args.push_back("--lenient");
    if (c.wordStart)
        args.push_back("--word-start");
    if (c.allWords)
        args.push_back("--all-words");
    // The word is one argument with no shell in between, so stars, quotes, blanks and even an
    // empty word arrive unchanged.
    args.push_back(c.word);
    test::ProgramRun r = test::runProgram(std::string(TELVIRA_BIN_DIR) + "/telvira-ara", args);
    std::ostringstream o;
    o << "cli.status " << r.status << "\n";
    o << "cli.out " << shown(r.out) << "\n";
    o << "cli.err " << shown(r.err) << "\n";
    return o.str();
}

// Performs the same search by driving the form as a user would, then lists what it shows. The
// options, scope and word have to be set before the click, which starts the search.
std::string window(const Case& c) {
    test::ScriptedPlatform platform{std::filesystem::path(TELVIRA_SAMPLE_DATA).parent_path()};
    MainForm form{platform};
    EventTable events{form};
    form.initialize(u"");
    form.activate();
    form.setLenientLetters(c.lenient);
    form.setWordStart(c.wordStart);
    form.setAllWords(c.allWords);
    if (c.chapter) {
        // Items are matched by the number they begin with, not by position, so "2. ..." is chosen
        // for chapter 2. Item 0 is passed over.
        for (int16_t i = 1; i < form.scopeSelector.count(); ++i)
            if (leadingNumber(form.scopeSelector.item(i)) == c.chapter)
                form.chooseScope(i);
    }
    form.focusChanged(FocusTarget::SearchBox);
    form.typeSearchWord(fromUtf8(c.word));
    // Taken just before the click, so that the differences below count the search alone and not
    // the start of the form.
    const int yieldsBefore = platform.yields;
    const int homesBefore = platform.ctrlHomes;
    form.click(form.searchButton);

    std::string hits;
    for (const auto& h : form.lineLists().hits().entries())
        hits += toUtf8(h) + "\n";
    // Start, length and colour of each span go into one text, so a highlight that moves or changes
    // colour alters the digest even when the number of spans stays the same.
    std::string spans;
    for (const auto& s : form.pane.spans())
        spans += std::to_string(s.start) + " " + std::to_string(s.length) + " " +
                 std::to_string(s.colour) + "\n";
    std::ostringstream o;
    o << "form.hits " << form.lineLists().hits().count() << " " << digest(hits) << "\n";
    o << "form.status [" << toUtf8(form.statusLine.caption()) << "]\n";
    o << "form.pane " << digest(toUtf8(form.pane.text())) << "\n";
    o << "form.spans " << form.pane.spans().size() << " " << digest(spans) << "\n";
    o << "form.yields " << platform.yields - yieldsBefore << "\n";
    // The state the form is left in after the search: button caption, busy panel, progress bar and
    // counter, jumps to the top and focus.
    o << "form.after caption=" << toUtf8(form.searchButton.caption())
      << " busy=" << form.busyPanel.visible() << " bar=" << form.progressFill.width()
      << " counter=[" << toUtf8(form.progressCounter.caption())
      << "] homes=" << platform.ctrlHomes - homesBefore
      << " focus=" << static_cast<int>(form.focus()) << "\n";
    return o.str();
}

// Builds the block exactly as it stands in the fixture; the same function serves for recording and
// comparing, so the two cannot drift apart.
std::string record(const Case& c) {
    return std::string("case ") + c.name + "\n" + commandLine(c) + window(c);
}

// Splits the fixture at its "case " lines and keeps that line in the block, so a block equals what
// record returns. A file that cannot be opened gives an empty map, which the size check in the
// test reports.
std::map<std::string, std::string> readFixture() {
    std::ifstream in(TELVIRA_PARITY_FIXTURE, std::ios::binary);
    std::map<std::string, std::string> blocks;
    std::string line, name;
    while (std::getline(in, line)) {
        if (line.rfind("case ", 0) == 0)
            name = line.substr(5);
        blocks[name] += line + "\n";
    }
    return blocks;
}

} // namespace

TEST(TelviraAraParity, CommandLineAndWindowGiveTheRecordedResults) {
    // Being set is enough, whatever the value. The skip leaves the test here, so a fresh recording
    // shows as skipped and not as a passed comparison.
    if (std::getenv("TELVIRA_RECORD_PARITY")) {
        std::ofstream out(TELVIRA_PARITY_FIXTURE, std::ios::binary);
        for (const Case& c : kCases)
            out << record(c);
        GTEST_SKIP() << "fixture written: " << TELVIRA_PARITY_FIXTURE;
    }
    const auto expected = readFixture();
    // Also catches a block whose row is gone from the table, which the loop below would not
    // notice.
    ASSERT_EQ(expected.size(), std::size(kCases)) << "fixture missing or stale";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto it = expected.find(c.name);
        ASSERT_NE(it, expected.end());
        EXPECT_EQ(record(c), it->second);
    }
}

// In either mode the command line prints exactly the window's hits, one a line, up to the
// window's list limit.
TEST(TelviraAraParity, CommandLinePrintsTheWindowsHitsInBothModes) {
    for (const Case& c : kCases) {
        // A pattern that is not valid yields a message instead of a search, so there are no hits
        // to compare. The "[abc" rows drop out here.
        if (!WildcardPattern::forSearchWord(fromUtf8(c.word), Letters::Exact,
                                            {c.wordStart, c.allWords})
                 .valid())
            continue;
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--data", TELVIRA_SAMPLE_DATA};
        if (c.chapter)
            args.insert(args.end(), {"--chapter", std::to_string(c.chapter)});
        if (c.lenient)
            args.push_back("--lenient");
        if (c.wordStart)
            args.push_back("--word-start");
        if (c.allWords)
            args.push_back("--all-words");
        args.push_back(c.word);
        const test::ProgramRun cli =
            test::runProgram(std::string(TELVIRA_BIN_DIR) + "/telvira-ara", args);

        test::ScriptedPlatform platform{std::filesystem::path(TELVIRA_SAMPLE_DATA).parent_path()};
        MainForm form{platform};
        EventTable events{form};
        form.initialize(u"");
        form.activate();
        form.setLenientLetters(c.lenient);
        form.setWordStart(c.wordStart);
        form.setAllWords(c.allWords);
        // With chapter 0 the condition fails at once and the scope stays as the form set it.
        for (int16_t i = 1; c.chapter && i < form.scopeSelector.count(); ++i)
            if (leadingNumber(form.scopeSelector.item(i)) == c.chapter)
                form.chooseScope(i);
        form.typeSearchWord(fromUtf8(c.word));
        form.click(form.searchButton);
        std::string hits;
        for (const auto& h : form.lineLists().hits().entries())
            hits += toUtf8(h) + "\n";
        // The window's list stops at its limit; the command line goes on.
        if (form.lineLists().hits().count() < LineList::kMaxEntries) {
            // Digests keep a failure message short where the hits may run to many thousands of
            // lines; the sizes in them still tell which side gave more.
            EXPECT_EQ(digest(cli.out), digest(hits));
        }
    }
}
