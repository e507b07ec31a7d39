// fundir_movimientos - the pointer's motions waiting in SDL's queue, merged to their newest
#pragma once

/// Room for the whole of SDL's event queue: 127 events in the classic implementation, 128 in
/// the compatibility layer.
inline constexpr int kCapacidadCola = 256;

/// Every run of consecutive pointer motions waiting in SDL's queue is reduced to its last
/// motion; every other event stays, and so does the order of all. Pumps the queue first.
/// Returns the motions dropped.
int fundir_movimientos();
