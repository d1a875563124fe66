#include <iostream>

int main() {
  std::cout << "tavro-balance: not built yet\n";
  return 0;
}
