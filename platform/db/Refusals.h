#pragma once
// What the engine and the windows tell the operator of a refusal, written once: the engine's
// causes an operator can act on, the store onto a record another program deleted, and what the
// operator does then.
#include "platform/rtl/Exceptions.h"

#include <QString>

// One sentence for a cause an operator can act on; the empty text for any other.
QString EngineCauseText(TEngineCause cause);

// A store onto a record another program deleted since it was read, refused: what happened, that
// nothing was stored, and what the operator does about it.
QString DeletedRecordRefusal();

// What the operator does about a record another program deleted or changed.
QString ReopenAndTryAgain();
