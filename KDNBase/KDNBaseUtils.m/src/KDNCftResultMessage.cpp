// One result of the file-transfer program.

#include "KDNCftResultMessage.h"

int KDNCftResultMessage::operator==(const KDNCftResultMessage& iOther) const {
  return m_usFileObjectKey.GetLengthInChar() > 0 && m_usFileObjectKey == iOther.m_usFileObjectKey;
}
