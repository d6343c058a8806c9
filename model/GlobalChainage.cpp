/*
 * Turns a planned, baseline or actual record's chainage field into a global chainage. Each record
 * is found by its 1-based position, and its element (looked up by ElementRef) is handed to
 * globalChainage with the field's value. A record that cannot be found gives 0.0.
 */
#include "model/GlobalChainage.h"

#include "model/ProjectStore.h"

namespace model {

namespace {

// The pointer to member picks which chainage field is read, so one template serves all eight
// public functions. An element lookup that fails is passed on as a null pointer.
template <class Record>
double globalOf(const ProjectStore& store, const Record* record, double Record::*field)
{
    if (!record)
        return 0.0;
    return globalChainage(store.Elements.find(record->ElementRef), record->*field);
}

// Only baselines 1 to 3 exist. Another number, or a task outside the baseline, gives nullptr and
// so a chainage of 0.0.
const planned* baselineTask(const ProjectStore& store, int baseline, int task)
{
    if (baseline < 1 || baseline > 3)
        return nullptr;
    return store.BaselineTasks[baseline].find(task);
}

} // namespace

double PlannedGlobalChainageFrom(const ProjectStore& store, int task)
{
    return globalOf(store, store.Planned.find(task), &planned::ChainageFrom);
}

double PlannedGlobalChainageTo(const ProjectStore& store, int task)
{
    return globalOf(store, store.Planned.find(task), &planned::ChainageTo);
}

double BaselineGlobalChainageFrom(const ProjectStore& store, int baseline, int task)
{
    return globalOf(store, baselineTask(store, baseline, task), &planned::ChainageFrom);
}

double BaselineGlobalChainageTo(const ProjectStore& store, int baseline, int task)
{
    return globalOf(store, baselineTask(store, baseline, task), &planned::ChainageTo);
}

double ActualGlobalChainageFrom(const ProjectStore& store, int actualRecord)
{
    return globalOf(store, store.Actuals.find(actualRecord), &actual::ChainageFrom);
}

double ActualGlobalChainageTo(const ProjectStore& store, int actualRecord)
{
    return globalOf(store, store.Actuals.find(actualRecord), &actual::ChainageTo);
}

double ActualGlobalChainageFrom2(const ProjectStore& store, int actualRecord)
{
    return globalOf(store, store.Actuals.find(actualRecord), &actual::ChainageFrom2);
}

double ActualGlobalChainageTo2(const ProjectStore& store, int actualRecord)
{
    return globalOf(store, store.Actuals.find(actualRecord), &actual::ChainageTo2);
}

} // namespace model
