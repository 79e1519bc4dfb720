#include "KDNError.h"

CATImplementClass(KDNError, Implementation, KDNMessage, CATNull);

KDNError::KDNError(CATErrorId iId) : KDNMessage(iId) {}

KDNError::KDNError(CATErrorId iId, const char* iMsgId, const char* iCatalog) : KDNMessage(iId, iMsgId, iCatalog) {}

KDNError::KDNError(const char* iMsgId, const char* iCatalog) : KDNMessage(iMsgId, iCatalog) {}

KDNError::KDNError(const KDNError& iOther) : KDNMessage(iOther) {}

KDNError::~KDNError() = default;

CATError* KDNError::CloneSelf() const { return new KDNError(*this); }

void KDNError::raise() { throw CATError::ThrowSmartPtr(this); }

void KDNError::GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const {
  KDNMessage::GetErrorTable(oCount, oTable);
}

KDNError* KDNError::Setup(const char* iFile, int iLine) {
  CATError::Setup(iFile, iLine);
  return this;
}
