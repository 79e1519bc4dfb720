/*
 * Builds a message object on top of CATError: ids, keys and catalogs go straight to the base
 * class, and this class adds one information text. Copying carries that text along, so CloneSelf
 * keeps it, and raise throws the object itself through CATError::ThrowSmartPtr.
 */
#include "KDNMessage.h"

CATImplementClass(KDNMessage, Implementation, CATError, CATNull);

namespace {
// The table of the message classes: no entry (a message is found by its key).
const CATErrorTableEntry kNoEntries[1] = {{0, nullptr}};
}  // namespace

KDNMessage::KDNMessage(CATErrorId iId) : CATError(iId) {}

KDNMessage::KDNMessage(CATErrorId iId, const char* iMsgId, const char* iCatalog) : CATError(iId, iMsgId, iCatalog) {}

KDNMessage::KDNMessage(const char* iMsgId, const char* iCatalog) : CATError(iMsgId, iCatalog) {}

KDNMessage::KDNMessage(const KDNMessage& iOther) : CATError(iOther), m_usInformation(iOther.m_usInformation) {}

KDNMessage::~KDNMessage() = default;

CATError* KDNMessage::CloneSelf() const { return new KDNMessage(*this); }

void KDNMessage::raise() { throw CATError::ThrowSmartPtr(this); }

// Either output may be null and is then skipped. Readers must go by the count of 0, since the
// table pointer still leads to one zero entry.
void KDNMessage::GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const {
  if (oCount) *oCount = 0;
  if (oTable) *oTable = kNoEntries;
}

// Returns this as KDNMessage*, so a call can be chained without a cast.
KDNMessage* KDNMessage::Setup(const char* iFile, int iLine) {
  CATError::Setup(iFile, iLine);
  return this;
}

CATUnicodeString KDNMessage::GetInformation() const { return m_usInformation; }

void KDNMessage::SetInformation(const CATUnicodeString& iInformation) { m_usInformation = iInformation; }
