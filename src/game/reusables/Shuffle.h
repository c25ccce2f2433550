#pragma once
// The shuffle of level 2 and the minigames: for i from the last index down to 0, swap entry
// i with an entry drawn uniformly over the whole list. In place, on the game's random
// source, so a seeded run deals the same again. (Not a uniform shuffle; the game's deals
// are made this way.)
#include <utility>
#include <vector>

#include "runtime/Random.h"

namespace reusables {

template <class T>
void shuffleInPlace(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = n - 1; i >= 0; --i) {
        int j = static_cast<int>(rt::random() * n);
        if (j >= n) j = n - 1;
        if (i != j) std::swap(list[i], list[j]);
    }
}

}  // namespace reusables
