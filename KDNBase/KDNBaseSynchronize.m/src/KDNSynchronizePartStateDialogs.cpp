// The dialog information of a part's synchronisation: the server's requests
// for create dialogs, the user's answers and the nodes' dialog XML.

#include "CATIDOMElement.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::GetDialogToUserInfoFromXml(const CATIDOMElement_var&, CATUnicodeString*,
                                                            CATListValCATUnicodeString*,
                                                            CATListValCATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetDialogToUserInfo(CATBoolean*, CATUnicodeString*, CATListValCATUnicodeString*,
                                                     CATListValCATUnicodeString*) const {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::SetDialogToUserInfo(const CATBoolean&, const CATUnicodeString&) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetDialogFromUserAttributes(CATListValCATUnicodeString*,
                                                             CATListValCATUnicodeString*) const {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::SetDialogFromUserAttributes(const CATListValCATUnicodeString&,
                                                             const CATListValCATUnicodeString&) {
  return E_NOTIMPL;
}

void KDNSynchronizePartState::ClearDialogFromUserAttributes() {}

HRESULT KDNSynchronizePartState::ClearDialogInformation(const CATUnicodeString&) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::DialogInformationIsSet(const CATUnicodeString&, CATBoolean*, CATBoolean*) {
  return E_NOTIMPL;
}

CATBoolean KDNCatiaNodeForSync::DialogInformationIsSet(CATBoolean*) const { return FALSE; }

void KDNCatiaNodeForSync::ClearDialogInformation() {}

void KDNCatiaNodeForSync::SetDialogXmlString(const CATUnicodeString&) {}

void KDNCatiaNodeForSync::SetDialogXmlStrings(const CATUnicodeString&, const CATUnicodeString&) {}
