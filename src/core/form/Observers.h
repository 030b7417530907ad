// SPDX-License-Identifier: GPL-3.0-or-later
// A list of change listeners, so views can follow a model without the model knowing them.
#pragma once

#include <functional>
#include <vector>

namespace telvira {

template <class... Args> class Observers {
public:
    void add(std::function<void(Args...)> f) { list_.push_back(std::move(f)); }
    void notify(Args... args) const {
        for (const auto& f : list_)
            f(args...);
    }

private:
    std::vector<std::function<void(Args...)>> list_;
};

} // namespace telvira
