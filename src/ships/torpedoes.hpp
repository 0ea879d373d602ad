// Torpedoes: the pieces of the torpedo step that other steps share. The step
// itself is Tlod::FireTorpedoes, the flagship's warhead switch
// Tlod::SwitchWarheadType.
#pragma once

namespace k2 {

struct Tlod;

// After a change of warhead type (WarheadType already holds the new one):
// every tube of every present arc is emptied, a warhead half loaded goes back
// into the store of type `old`, and as many tubes are armed with the new type,
// in arc, launcher and tube order, as its store holds. The store itself is
// lowered only when a torpedo leaves.
void rearm_tubes(Tlod& ship, int old);

}  // namespace k2
