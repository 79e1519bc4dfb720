// Messages for the user that came with a PDM server response.

#include "KDNPdmMessage.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {

KDNPdmMessageType TypeFromName(const CATUnicodeString& usMessageType)
{
  if (usMessageType == "INFORMATION") return KDN_PDM_MESSAGE_TYPE_INFORMATION;
  if (usMessageType == "WARNING") return KDN_PDM_MESSAGE_TYPE_WARNING;
  if (usMessageType == "ERROR") return KDN_PDM_MESSAGE_TYPE_ERROR;
  return KDN_PDM_MESSAGE_TYPE_INVALID;
}

const char* NameFromType(KDNPdmMessageType MessageType)
{
  switch (MessageType) {
    case KDN_PDM_MESSAGE_TYPE_INFORMATION: return "INFORMATION";
    case KDN_PDM_MESSAGE_TYPE_WARNING: return "WARNING";
    case KDN_PDM_MESSAGE_TYPE_ERROR: return "ERROR";
    default: return "KDN_PDM_MESSAGE_TYPE_INVALID";
  }
}

}  // namespace

KDNPdmMessage::KDNPdmMessage(const CATUnicodeString& usMessage, const CATUnicodeString& usMessageType)
    : m_usMessage(usMessage), m_MessageType(TypeFromName(usMessageType)), m_usMessageType(usMessageType)
{
}

KDNPdmMessage::KDNPdmMessage(const CATUnicodeString& usMessage, KDNPdmMessageType MessageType)
    : m_usMessage(usMessage), m_MessageType(MessageType), m_usMessageType(NameFromType(MessageType))
{
}

int KDNPdmMessage::operator==(const KDNPdmMessage& iOther) const
{
  return m_MessageType == iOther.m_MessageType && m_usMessage == iOther.m_usMessage ? 1 : 0;
}

int KDNPdmMessage::operator!=(const KDNPdmMessage& iOther) const
{
  return *this == iOther ? 0 : 1;
}

HRESULT KDNPdmMessage::GetMessageW(CATUnicodeString* pusMessage, KDNPdmMessageType* pType) const
{
  KDN_DEBUG_SCOPE("KDNPdmMessage::GetMessageW");
  KDN_CHECK_ASSERT(pusMessage != NULL);
  *pusMessage = m_usMessage;
  if (pType) *pType = m_MessageType;
  KDN_RETURN_OK;
}

void KDNPdmMessage::Print() const
{
  KDN_DEBUG_SCOPE("KDNPdmMessage::Print");
  KDN_TRACE_LINE("PDM message (", m_usMessageType, "):[", m_usMessage, "]");
}
