#include "tower/Theme.h"

Color Theme::AmbientLight() const { return m_ThemeLight == Color(0, 0, 0, 0) ? m_baseLight : m_ThemeLight; }
