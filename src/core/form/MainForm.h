// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's model: every control's state, the input entry points, start-up and the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/engine/Translation.h"
#include "core/form/Controls.h"
#include "core/form/HitOrigins.h"
#include "core/form/Platform.h"
#include "core/form/ReadingPane.h"
#include "core/form/SideForms.h"
#include "core/text/LineLists.h"
#include "core/text/SharedReader.h"

namespace telvira {

enum class FocusTarget {
    None,
    SearchBox,
    ChapterSelector,
    VerseSelector,
    ScopeSelector,
    Pane,
    Button,
    Other
};

class MainForm {
public:
    explicit MainForm(Platform& platform);
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Controls. What their events do is wired by the event table above this layer.
    ComboBox chapterSelector, verseSelector, scopeSelector;
    TextBox searchBox;
    ReadingPane pane;
    PushButton searchButton{u"Ara"}, aboutButton{u"Hakkında"}, webButton{u"Web"},
        closeButton{u"Kapat"};
    PushButton nextButton{u"  İleri >", false}, previousButton{u"< Geri  ", false};
    Label statusLine, progressCounter, progressTotal, progressDone;
    ProgressFill progressFill;
    Visibility busyPanel;
    Timer holdTimer{2000};
    CoupletForm coupletForm{*this};
    AboutForm aboutForm{*this};
    CreditsForm creditsForm{*this};
    InfoForm infoForm{*this};
    // Beside the hit list: where each hit came from, for "go to this verse".
    HitOrigins hitOrigins;

    // The window's tag: the search's stop flag.
    const std::u16string& stopRequest() const { return stopRequest_; }
    void setStopRequest(std::u16string t) { stopRequest_ = std::move(t); }

    // The search does not tell c from ç, i from ı, ' from ’ and so on: off until the user or
    // the start option turns it on, and kept for the run only.
    bool lenientLetters() const { return lenientLetters_; }
    void setLenientLetters(bool on) { lenientLetters_ = on; }
    // The search's word modes, off until turned on, for the run only: each word must begin a
    // word of the verse; the words must all be in the verse, in any order.
    bool wordStart() const { return wordStart_; }
    void setWordStart(bool on) { wordStart_ = on; }
    bool allWords() const { return allWords_; }
    void setAllWords(bool on) { allWords_ = on; }

    // --- Input from the window system. Each runs its handler to its end; after the program
    // has ended they do nothing.
    // Window initialization with the command line's argument text; true in information mode.
    bool initialize(const std::u16string& commandLine);
    void activate();
    // The first activation's reading of the chapter index alone, for a search without a window
    // (the command line): the first chapter is not chosen, so it is neither loaded nor shown.
    IndexReport readIndex();
    // What the first activation's reading of the index met.
    const IndexReport& indexReport() const { return indexReport_; }
    void chooseChapter(int16_t index);
    void chooseVerse(int16_t index);
    void chooseScope(int16_t index);
    void click(PushButton& button);
    // A left press on a button, ahead of the click its release may complete. A press on the
    // search button while its caption reads "Durdur" or a search runs makes that click a stop
    // request, however late the release comes: it never starts a search.
    void pressButton(PushButton& button);
    // Enter pressed in the window: clicks the default button, if there is one.
    void pressEnter();
    void typeSearchWord(std::u16string text);
    // The user moved the focus (tab, click).
    void focusChanged(FocusTarget target);
    void clickProgressCounter();
    // The window system asks to close the main window (it has no close box of its own): the
    // program ends as by the close button.
    void requestClose();
    void pressTitleIcon(int button);
    void releaseTitleIcon(int button);
    void tickHoldTimer();
    // "Go to this verse" on a search hit in the pane: chooses the hit's chapter and then its
    // verse, just as the user would in the two selectors (so a running reader leaves them
    // inert). Off a hit, or once the pane shows something else, nothing happens.
    void goToHit(size_t panePosition);
    // The hit at a pane position that goToHit can lead to.
    std::optional<HitOrigin> hitAt(size_t panePosition) const;
    // The verse at a pane position (a search hit, or a verse line of the chapter shown) as
    // readers cite it: its text without its number, a line break, then "(Name C/V)". Nothing
    // off a verse, on a title or a preface line.
    std::optional<std::u16string> verseQuote(size_t panePosition);
    // Puts verseQuote on the clipboard; off a verse nothing happens. True when it copied.
    bool copyVerseQuote(size_t panePosition);
    // The verse the verse selector names, without its number: what the pane shows under the
    // title. Empty on "Tamamı" and for a verse the chapter does not hold.
    std::u16string selectedVerseText();
    // Runs a side window's handler under the same rules as the main window's.
    template <class F> void sideWindowEvent(F&& handler) { guarded(handler); }

    // --- Used by the logic.
    Platform& platform() { return platform_; }
    SharedReader& reader() { return reader_; }
    // The translation the window shows: its data folder, its index and its chapters.
    Translation& translation() { return translation_; }
    const Translation& translation() const { return translation_; }
    LineLists& lineLists(); // loads the hidden window on first use
    bool lineListsLoaded() const { return lineLists_.loaded(); }

    FocusTarget focus() const { return focus_; }
    Observers<> focusMoved;
    void setFocus(FocusTarget target);
    // Lets the window system run; throws ProgramEnded once the program has ended.
    void yield();
    void quit();
    bool ended() const { return ended_; }
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    bool indexRead() const { return indexRead_; }

    // A reader (index reading, chapter load, whole-chapter view, search) is running. While one
    // runs, choices in the chapter and verse selectors, next/previous and a search start are
    // inert, so no reader takes the shared reader away from another.
    bool readerRunning() const { return readers_ > 0; }
    // When the first reader starts and when the last one ends, so a view can show it.
    Observers<> readersChanged;
    class ReaderScope {
    public:
        explicit ReaderScope(MainForm& f) : f_(f) {
            if (f_.readers_++ == 0)
                f_.readersChanged.notify();
        }
        ~ReaderScope() {
            if (--f_.readers_ == 0)
                f_.readersChanged.notify();
        }
        ReaderScope(const ReaderScope&) = delete;
        ReaderScope& operator=(const ReaderScope&) = delete;

    private:
        MainForm& f_;
    };

    // The search button's handler is running a search or colouring its hits.
    bool searchRunning() const { return searches_ > 0; }
    class SearchScope {
    public:
        explicit SearchScope(MainForm& f) : f_(f) { ++f_.searches_; }
        ~SearchScope() { --f_.searches_; }
        SearchScope(const SearchScope&) = delete;
        SearchScope& operator=(const SearchScope&) = delete;

    private:
        MainForm& f_;
    };

    // Status-line reports of the readers; a later good read clears a stale one.
    void reportReadProblem(std::u16string text);
    void clearReadProblem();

    // Opens a web address; says so in the status line when it fails.
    void openAddress(const std::u16string& address);

private:
    template <class F> void guarded(F&& handler) {
        if (ended_)
            return;
        try {
            handler();
        } catch (const ProgramEnded&) {
        }
    }
    void firstActivation(bool showFirstChapter);
    void searchBoxGotFocus();
    void searchBoxLostFocus();

    Platform& platform_;
    Translation translation_;
    SharedReader reader_;
    LineLists lineLists_;
    std::u16string stopRequest_;
    FocusTarget focus_ = FocusTarget::None;
    int readers_ = 0;
    int searches_ = 0;
    bool lenientLetters_ = false;
    bool wordStart_ = false;
    bool allWords_ = false;
    bool stopPressed_ = false; // the search button's pending click is a stop request
    bool indexRead_ = false;
    bool ended_ = false;
    bool visible_ = false;
    bool loaded_ = true;
    std::u16string lastProblem_;
    IndexReport indexReport_;
};

} // namespace telvira
