// Reads one element past a heap block: AddressSanitizer must stop this.
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char**) {
  std::vector<int> values(4, 1);
  const int* data = values.data();
  // argc keeps the index out of the compiler's sight.
  std::printf("%d\n", data[3 + argc]);
  return 0;
}
