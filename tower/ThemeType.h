#pragma once

// The kind of a theme's look. Level construction keeps or strips decoration
// pieces by it (ChenShi keeps "Fail_0", ShuiGuo_HuoLongGuo keeps "dragonfruit").
enum class ThemeType : int {
  Defualt = 0,
  Boli = 1,
  Cake = 2,
  TaiKong = 3,
  ChenShi = 4,
  ShuiGuo = 5,
  ShuiGuo_HuoLongGuo = 6,
};
