/*
 * Declares the three labels of a stage row as required references; id is not declared.
 */
#include "progression/StageCell.h"

#include "platform/core/References.h"
#include "platform/ui/Text.h"

void StageCell::DeclareReferences(References& refs) {
  refs.Field("rate", rate, References::kRequired);
  refs.Field("name", name, References::kRequired);
  refs.Field("desc", desc, References::kRequired);
}
