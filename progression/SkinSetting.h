#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class CSCell;
class CSV;

// The skin list screen: one cell per skin row, with its unlock state and the
// worn skin marked; a press on a cell tries it on or wears it. It sits on the
// object "SkinSetting", whose child "layout" is the scrolled content.
class SkinSetting : public ComponentOf<SkinSetting> {
 public:
  // Name of the object that carries it: Base::SetSkinData finds the list by it.
  static constexpr const char* kObjectName = "SkinSetting";
  // The scrolled content the list sizes and moves.
  static constexpr const char* kLayout = "layout";

  // Container of the cells and the cell template.
  Ref<GameObject> itemList;
  Ref<GameObject> itemCell;
  // The layout waits for the next frame.
  bool isChange = false;
  // The last cell made.
  Ref<GameObject> copyLast;

  SkinSetting();
  void OnEnable() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  // Rebuilds the list from the skin table and the owned skins.
  void UpdateCells(bool notify);
  // Sizes and scrolls the list; Force lays it out now.
  void mUpdate(bool Force);
  // A press on a cell: wears an owned skin, explains a locked one.
  void onClickCell(CSCell* thiscell);
  // Wears skin id (Base::UISetSkin).
  void SetSkin(int id);
  // The skin model shown now.
  int GetSkin();
  // Unlocks the skins whose level is reached, with one message for the sweep.
  void CheckSkin();

 private:
  void BuildCell(const CSV& table, int row, bool notify);
};
