// One result of the file-transfer program.

#include "KDNCftResultMessage.h"

int KDNCftResultMessage::operator==(const KDNCftResultMessage& iOther) const {
  return m_usFileObjectKey.GetLengthInChar() > 0 && m_usFileObjectKey == iOther.m_usFileObjectKey;
}

bool KDNCftAnyResultOk(const CATListValKDNCftResultMessage& Results) {
  for (int i = 1; i <= Results.Size(); i++)
    if (Results[i].GetResult() == "OK") return true;
  return false;
}

bool KDNCftAnyResultFailed(const CATListValKDNCftResultMessage& Results) {
  for (int i = 1; i <= Results.Size(); i++)
    if (Results[i].GetResult() != "OK") return true;
  return false;
}
