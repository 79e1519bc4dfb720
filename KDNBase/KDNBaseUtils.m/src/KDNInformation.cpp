/*
 * Defines a message class on top of KDNMessage that forwards construction and the error table to
 * its base, and adds what depends on the exact type: copying itself and throwing itself.
 */
#include "KDNInformation.h"

CATImplementClass(KDNInformation, Implementation, KDNMessage, CATNull);

KDNInformation::KDNInformation(CATErrorId iId) : KDNMessage(iId) {}

KDNInformation::KDNInformation(CATErrorId iId, const char* iMsgId, const char* iCatalog) : KDNMessage(iId, iMsgId, iCatalog) {}

KDNInformation::KDNInformation(const char* iMsgId, const char* iCatalog) : KDNMessage(iMsgId, iCatalog) {}

KDNInformation::KDNInformation(const KDNInformation& iOther) : KDNMessage(iOther) {}

KDNInformation::~KDNInformation() = default;

CATError* KDNInformation::CloneSelf() const { return new KDNInformation(*this); }

void KDNInformation::raise() { throw CATError::ThrowSmartPtr(this); }

void KDNInformation::GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const {
  KDNMessage::GetErrorTable(oCount, oTable);
}

// Returns the object with its own type, so a caller can chain the call directly after creating it.
KDNInformation* KDNInformation::Setup(const char* iFile, int iLine) {
  CATError::Setup(iFile, iLine);
  return this;
}
