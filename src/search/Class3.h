// The match highlighter, Boya: colours every literal occurrence of the search box's word red.
#pragma once

#include <cstdint>
#include <string>

namespace telvira {

class Form1;

class Class3 {
public:
    explicit Class3(Form1& form) : f_(form) {}

    void Boya(long long start_At);

private:
    // The word and the pane are read afresh at every step; their upper-cased forms are
    // recomputed only when the texts changed, which keeps the loop linear in the pane.
    void refresh();

    Form1& f_;
    std::u16string word_, pane_;
    uint64_t wordVersion_ = UINT64_MAX, paneVersion_ = UINT64_MAX;
};

} // namespace telvira
