/*
 * Makes a player figure and poses it once as running right, using a body that lives only for the
 * call.
 */
#include "menus/ShowcaseFigure.h"

#include "progress/DataManager.h"

eng::RefPtr<Player> ShowcaseFigure::make(int index) {
    // With N characters, both -1 and N become 0 here, before the record is read; the other
    // overload passes its index on unchecked.
    if (index < 0 || index >= DataManager::kCharacterCount) index = 0;
    const CharacterData record = DataManager::getInstance().getCharData(index);
    return make(index, record.hasCape, record.capeColor);
}

eng::RefPtr<Player> ShowcaseFigure::make(int index, bool hasCape, eng::Color3B capeColor) {
    eng::RefPtr<Player> figure = eng::create<Player>(index, hasCape, capeColor);
    if (!figure) return nullptr;
    figure->animateRun(true);
    figure->showcaseRun = true;
    // A body that runs right and never steps: it only turns the figure.
    PlayerBody runningRight;
    runningRight.placeAt(figure->getPosition());
    runningRight.moveRight();
    figure->showBody(runningRight, runningRight.events, false, 0.0f);
    return figure;
}
