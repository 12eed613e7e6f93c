// Must not compile: stage/ sits below menus/ (see CMakeLists.txt, "Layers").
#include "menus/Title.h"
