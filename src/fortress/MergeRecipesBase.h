#pragma once
#include <vector>

namespace fortfire {

class MergeRecipe;
class UnitData;

// Every merge recipe under assets/MergeRecipes, in load order, cached per running engine.
class MergeRecipesBase {
 public:
  static constexpr const char* RECIPES_PATH = "MergeRecipes";

  static std::vector<MergeRecipe*> MergeRecipes();
  // The first recipe that merges this very kind (the asset itself, not a kind of equal name).
  static MergeRecipe* GetMergeRecipeByUnit(const UnitData* mergeUnit);
};

}  // namespace fortfire
