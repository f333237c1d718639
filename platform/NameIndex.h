// A sorted index of named items whose names compare without regard to the
// case of ASCII letters; a name occurs at most once, and the index owns its items.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Compares two single-byte names with ASCII letters folded to lower case.
int CompareTextAscii(std::string_view a, std::string_view b);

template <class T>
class TNameIndex {
public:
    // Adds the item unless its name is present already; returns whether it was added.
    bool Add(std::string name, std::unique_ptr<T> item)
    {
        auto it = LowerBound(name);
        if (it != FItems.end() && CompareTextAscii(it->first, name) == 0)
            return false;
        FItems.emplace(it, std::move(name), std::move(item));
        return true;
    }

    // Binary search; null when the name is not in the index.
    T* Find(std::string_view name) const
    {
        auto it = LowerBound(name);
        if (it != FItems.end() && CompareTextAscii(it->first, name) == 0)
            return it->second.get();
        return nullptr;
    }

    void Clear() { FItems.clear(); }
    std::size_t Count() const { return FItems.size(); }
    const std::string& NameAt(std::size_t index) const { return FItems[index].first; }
    T& ItemAt(std::size_t index) const { return *FItems[index].second; }

private:
    using Entry = std::pair<std::string, std::unique_ptr<T>>;

    auto LowerBound(std::string_view name) const
    {
        return std::lower_bound(FItems.begin(), FItems.end(), name,
            [](const Entry& e, std::string_view n) { return CompareTextAscii(e.first, n) < 0; });
    }
    auto LowerBound(std::string_view name)
    {
        return std::lower_bound(FItems.begin(), FItems.end(), name,
            [](const Entry& e, std::string_view n) { return CompareTextAscii(e.first, n) < 0; });
    }

    std::vector<Entry> FItems;
};
