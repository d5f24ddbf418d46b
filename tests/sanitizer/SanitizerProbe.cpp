// Built only with the sanitizers: a signed overflow the optimizer cannot see
// through. The run must end with an error (the test expects it to fail); if
// the sanitizer recovered it would print a report and exit 0.
#include <climits>
#include <cstdio>

int main() {
  volatile int big = INT_MAX;
  const int wrapped = big + 1;
  std::printf("%d\n", wrapped);
  return 0;
}
