#include "ui/CSCell.h"

#include "platform/core/CloneMap.h"
#include "platform/ui/Image.h"

void CSCell::RemapReferences(const CloneMap& map) {
  for (Ref<GameObject>* r : {&icon, &iname, &desc, &descbak, &choose, &selected, &bgimg, &pbar}) map.Remap(*r);
  map.Remap(process);
  for (Ref<GameObject>& r : notGetList) map.Remap(r);
  for (Ref<GameObject>& r : iconList) map.Remap(r);
}
