/*
 * Ties the cell's parts to the names the scene gives them. The nine single parts are required,
 * while the two lists are optional, so code that walks the lists must accept them empty.
 */
#include "ui/CSCell.h"

#include "platform/core/References.h"
#include "platform/ui/Image.h"

void CSCell::DeclareReferences(References& refs) {
  refs.Field("icon", icon, References::kRequired);
  refs.Field("iname", iname, References::kRequired);
  refs.Field("desc", desc, References::kRequired);
  refs.Field("descbak", descbak, References::kRequired);
  refs.Field("choose", choose, References::kRequired);
  refs.Field("selected", selected, References::kRequired);
  refs.Field("bgimg", bgimg, References::kRequired);
  refs.Field("pbar", pbar, References::kRequired);
  refs.Field("process", process, References::kRequired);
  refs.Field("notGetList", notGetList, References::kOptional);
  refs.Field("iconList", iconList, References::kOptional);
}
