// The port's command line: builds the machine and starts the game.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("Sky Menagerie: not yet playable");
    return 0;
}
