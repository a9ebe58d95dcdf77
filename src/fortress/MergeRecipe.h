#pragma once
#include "platform/data/DataAsset.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class UnitData;

// Two units of one kind merge into one of the next, stronger kind. Files live in
// assets/MergeRecipes/.
class MergeRecipe : public platform::DataAsset {
 public:
  static void Describe(platform::Reflect<MergeRecipe>& r);
  void OnLoaded() override;

  const UnitData* MergetUnit() const { return _mergeUnit; }
  const UnitData* ResultUnit() const { return _resultUnit; }

 private:
  UnitData* _mergeUnit = nullptr;
  UnitData* _resultUnit = nullptr;
};

}  // namespace fortfire
