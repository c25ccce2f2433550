#pragma once
// The children named prefix followed by a number, from `first` to `last` in order (`el_0`..`el_4`,
// `elG1`..`elG5`, `pica_0`..`pica_9`). Each must be there, as for rt::need.
#include <string>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Lookup.h"

namespace reusables {

inline std::vector<rt::ClipPtr> numberedClips(const rt::Clip& parent, const std::string& prefix, int first, int last) {
    std::vector<rt::ClipPtr> clips;
    for (int i = first; i <= last; ++i) clips.push_back(rt::need(parent, prefix + std::to_string(i)));
    return clips;
}

}  // namespace reusables
