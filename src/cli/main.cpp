#include <iostream>

#include "cli/json_output.h"

int main() {
    tramvel::TKonzola k;
    k.Run();
    std::cout << tramvel::DesignToJson(k).dump(1) << "\n";
    return 0;
}
