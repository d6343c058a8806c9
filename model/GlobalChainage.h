#pragma once

#include "model/element.h"

namespace model {

class ProjectStore;

// A chainage local to a WBS element placed on the route: the element's base
// chainage plus the local chainage times its direction of work, a direction of
// 0 counting as -1 (any other direction is itself the multiplier). Without an
// element (a reference outside the element list, as baseline tasks may hold
// after their element was deleted) the local chainage is returned unchanged,
// as a new element (base 0, direction 1) would place it.
inline double globalChainage(const element* owner, double local)
{
    if (!owner)
        return local;
    double multiplier = static_cast<double>(owner->Direction);
    if (multiplier == 0.0)
        multiplier = -1.0;
    return owner->ChainageBase + local * multiplier;
}

// The global chainages of one record, by its 1-based position. A position
// outside its list, and a baseline number other than 1, 2 and 3, give 0.0.
double PlannedGlobalChainageFrom(const ProjectStore& store, int task);
double PlannedGlobalChainageTo(const ProjectStore& store, int task);
double BaselineGlobalChainageFrom(const ProjectStore& store, int baseline, int task);
double BaselineGlobalChainageTo(const ProjectStore& store, int baseline, int task);
double ActualGlobalChainageFrom(const ProjectStore& store, int actualRecord);
double ActualGlobalChainageTo(const ProjectStore& store, int actualRecord);
double ActualGlobalChainageFrom2(const ProjectStore& store, int actualRecord);
double ActualGlobalChainageTo2(const ProjectStore& store, int actualRecord);

} // namespace model
