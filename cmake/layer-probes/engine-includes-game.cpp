// Must not compile: the engine knows nothing of the game (see CMakeLists.txt, "Layers").
#include "progress/DataManager.h"
