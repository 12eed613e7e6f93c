/*
 * Takes a fresh snapshot of the director's visible rectangle on each call.
 */
#include "ui/VisibleArea.h"

#include "engine/core/Director.h"

VisibleArea VisibleArea::current() {
    const eng::Director& director = eng::Director::getInstance();
    const eng::Size size = director.getVisibleSize();
    return {director.getVisibleOrigin(), size.width, size.height};
}
