#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Image;

// One cell of the skin store: the parts the store fills in and the skin's
// progress towards being unlocked. It has no behaviour of its own.
class CSCell : public ComponentOf<CSCell> {
 public:
  int id = -1;
  bool open = false;
  bool active = false;
  Ref<GameObject> icon, iname, desc, descbak, choose, selected, bgimg, pbar;
  Ref<Image> process;
  std::vector<Ref<GameObject>> notGetList, iconList;
  int type = 0;
  int now = 1;
  int need = 100;

  void DeclareReferences(References& refs) override;
};
