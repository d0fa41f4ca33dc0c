#pragma once
// Whether another copy of the program runs on this computer for this user.
#include <QString>

namespace SingleInstance {
// Takes the lock, held from then on until the program ends. Returns false when another copy holds
// it; each call while it is held elsewhere asks again.
bool Acquire();
// True when another copy runs now: asks again unless this copy holds the lock.
bool PrevInstance();
// Where the lock lives (tests); Release lets a test start over.
void SetLockPath(const QString &path);
void Release();
} // namespace SingleInstance
