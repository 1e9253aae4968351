// The headless compile command (being built).
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FILE.bas\n";
        return 2;
    }
    return 2;
}
