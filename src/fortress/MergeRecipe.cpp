#include "fortress/MergeRecipe.h"

#include "fortress/UnitData.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"

namespace fortfire {

PLATFORM_ASSET(MergeRecipe);

void MergeRecipe::Describe(platform::Reflect<MergeRecipe>& r) {
  r.Field("_mergeUnit", &MergeRecipe::_mergeUnit);
  r.Field("_resultUnit", &MergeRecipe::_resultUnit);
}

void MergeRecipe::OnLoaded() {
  const std::string file = platform::Engine::Get().Assets().FileOf(assetPath());
  if (!_mergeUnit) throw platform::DataError(file, "/_mergeUnit", "a recipe needs the kind it merges");
  if (!_resultUnit) throw platform::DataError(file, "/_resultUnit", "a recipe needs the kind it makes");
  // Merging a kind into itself would let two units become one of the same kind forever.
  if (_mergeUnit == _resultUnit)
    throw platform::DataError(file, "/_resultUnit", "a recipe must make another kind than it merges");
}

}  // namespace fortfire
