#include "tower/Theme.h"

#include "platform/core/References.h"

Color Theme::AmbientLight() const { return m_ThemeLight == Color(0, 0, 0, 0) ? m_baseLight : m_ThemeLight; }

// A theme without scenery or effects leaves what is there.
void Theme::DeclareReferences(References& refs) {
  refs.Field("m_BackGround", m_BackGround, References::kOptional);
  refs.Field("m_Effect", m_Effect, References::kOptional);
}
