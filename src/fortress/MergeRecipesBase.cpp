/*
 * Looks a recipe up by scanning the cached list in order and comparing asset pointers; a null kind
 * and a kind without a recipe both give null.
 */
#include "fortress/MergeRecipesBase.h"

#include "fortress/Catalogue.h"
#include "fortress/MergeRecipe.h"

namespace fortfire {

std::vector<MergeRecipe*> MergeRecipesBase::MergeRecipes() { return Catalogue<MergeRecipe>::Get(RECIPES_PATH); }

MergeRecipe* MergeRecipesBase::GetMergeRecipeByUnit(const UnitData* mergeUnit) {
  if (!mergeUnit) return nullptr;
  for (auto* recipe : MergeRecipes())
    if (recipe && recipe->MergetUnit() == mergeUnit) return recipe;
  return nullptr;
}

}  // namespace fortfire
