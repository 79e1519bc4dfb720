/*
 * Defines a message class that can be thrown as a CATError; KDNMessage does the construction and
 * supplies the error table, while cloning and Setup keep the KDNWarning type.
 */
#include "KDNWarning.h"

CATImplementClass(KDNWarning, Implementation, KDNMessage, CATNull);

KDNWarning::KDNWarning(CATErrorId iId) : KDNMessage(iId) {}

KDNWarning::KDNWarning(CATErrorId iId, const char* iMsgId, const char* iCatalog) : KDNMessage(iId, iMsgId, iCatalog) {}

KDNWarning::KDNWarning(const char* iMsgId, const char* iCatalog) : KDNMessage(iMsgId, iCatalog) {}

KDNWarning::KDNWarning(const KDNWarning& iOther) : KDNMessage(iOther) {}

KDNWarning::~KDNWarning() = default;

CATError* KDNWarning::CloneSelf() const { return new KDNWarning(*this); }

void KDNWarning::raise() { throw CATError::ThrowSmartPtr(this); }

void KDNWarning::GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const {
  KDNMessage::GetErrorTable(oCount, oTable);
}

// Returns this as a KDNWarning, so further calls can be chained without a cast.
KDNWarning* KDNWarning::Setup(const char* iFile, int iLine) {
  CATError::Setup(iFile, iLine);
  return this;
}
