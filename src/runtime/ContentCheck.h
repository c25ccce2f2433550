#pragma once
// The content check behind `vessa --check`: every module under modules/ is read and
// checked, and the code classes its description names must be registered.
#include <vector>

#include "Module.h"

namespace rt {

class AssetReader;
class GraphicFactory;

// All faults of all modules, in module order; empty when the content is sound. Every sound
// is decoded too, and drawings refused for their cost are faults here. defs, when given,
// receives every module read, for checks the platform makes (drawing times).
std::vector<ContentError> checkAllModules(const AssetReader& assets, GraphicFactory& graphics,
                                          std::vector<std::shared_ptr<const ModuleDef>>* defs = nullptr);

}  // namespace rt
