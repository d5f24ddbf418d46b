#pragma once

// What happens past the end of a curve or clip. Clamp holds the end value;
// for a legacy clip Once stops and rewinds at the end, ClampForever keeps
// playing on the last pose.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever, Clamp = Once };
