#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    auto options = tf::app::ParseCommandLine(argc, argv);
    if (!options) return 2;
    return tf::app::RunGame(*options);
}
