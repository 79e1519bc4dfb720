// Process-wide state: the session object, the routing of messages to the
// information list (or to the batch lists) and the pending error.

#include "CATApplicationFrame.h"
#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobVarsUtilState.h"
#include "KDNPdmMessage.h"

HRESULT KDNGlobVarsUtil::GetGlobalInterface(KDNIGlobal_var* pspIGlobal) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_ASSERT(pspIGlobal != NULL);
  CATBaseUnknown* pApplicationFrame = KDNGlobVars().spFrameStandIn;
  if (!pApplicationFrame) pApplicationFrame = CATApplicationFrame::GetFrame();
  KDN_CHECK_ASSERT(pApplicationFrame != NULL);
  // The handler's constructor queries the frame for KDNIGlobal and stays null when the frame does
  // not implement it, which the next test turns into a failure.
  KDNIGlobal_var spIGlobalOnApplicationFrame(pApplicationFrame);
  if (!spIGlobalOnApplicationFrame) {
    KDN_TRACE_LINE("KDNGlobVarsUtil::GetGlobalInterface -> spIGlobalOnApplicationFrame == NULL_var !");
    KDN_RETURN_FAIL;
  }
  *pspIGlobal = spIGlobalOnApplicationFrame;
  KDN_RETURN_OK;
}

// ---- texts ----

HRESULT KDNGlobVarsUtil::AddErrorToInfoListDialog(const CATUnicodeString& usError) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::AddErrorToInfoListDialog");
  KDNGlobVarsState& state = KDNGlobVars();
  // Tested before the interface lookup, so recording a message in batch mode needs no application
  // frame.
  if (state.s_bUseBatchMode) {
    state.s_BatchModeErrorMessages.Append(usError);
    KDN_RETURN_OK;
  }
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->AddErrorToInfoListDialog(usError), "spIGlobal->AddErrorToInfoListDialog");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::AddWarningToInfoListDialog(const CATUnicodeString& usWarning) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::AddWarningToInfoListDialog");
  KDNGlobVarsState& state = KDNGlobVars();
  if (state.s_bUseBatchMode) {
    state.s_BatchModeWarningMessages.Append(usWarning);
    KDN_RETURN_OK;
  }
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->AddWarningToInfoListDialog(usWarning), "spIGlobal->AddWarningToInfoListDialog");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::AddInformationToInfoListDialog(const CATUnicodeString& usInformation) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::AddInformationToInfoListDialog");
  KDNGlobVarsState& state = KDNGlobVars();
  if (state.s_bUseBatchMode) {
    state.s_BatchModeInfoMessages.Append(usInformation);
    KDN_RETURN_OK;
  }
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->AddInformationToInfoListDialog(usInformation),
               "spIGlobal->AddInformationToInfoListDialog");
  KDN_RETURN_OK;
}

// ---- message objects ----

namespace {

// Releases the caller's reference when the routing is done, whatever its
// outcome.
struct MessageReference {
  // Takes over a reference that already exists: there is no AddRef here, so the Release in the
  // destructor uses up the caller's one.
  explicit MessageReference(CATError* iMessage) : pMessage(iMessage) {}
  ~MessageReference() {
    if (pMessage) pMessage->Release();
  }
  // Two holders of the same message would each release the single reference, so copying is ruled
  // out.
  MessageReference(const MessageReference&) = delete;
  MessageReference& operator=(const MessageReference&) = delete;
  CATError* pMessage;
};

}  // namespace

// Uses up one reference of pMessage in both modes and also when the routing fails; a caller that
// needs the message afterwards must hold a reference of its own. bWholeText matters only outside
// batch mode.
HRESULT KDNGlobVarsUtil::AddMessageToInfoListDialog(CATError* pMessage, unsigned char bWholeText) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::AddMessageToInfoListDialog");
  // A null message means there is nothing to report and counts as success.
  if (!pMessage) {
    KDN_TRACE_LINE("KDNGlobVarsUtil::AddMessageToInfoListDialog -> pMessage == NULL -> not adding message");
    KDN_RETURN_OK;
  }
  // Stands before the first step that can leave the method early, so the reference is given back
  // on each of the paths below.
  MessageReference Reference(pMessage);
  KDNGlobVarsState& state = KDNGlobVars();
  if (state.s_bUseBatchMode) {
    // One entry per message, whatever the flag; any other class is an error.
    // The caller reads what a box would show: an internal error without its
    // source file and line, which the trace keeps.
    if (KDNErrorUtil::IsInternalError(pMessage))
      KDN_TRACE_LINE("internal error: [", pMessage->GetNLSMessage(), "]");
    // The lists store this text and not the message object, which may be gone once the reference
    // is released.
    const CATUnicodeString usText = KDNErrorUtil::UserText(pMessage);
    // IsAKindOf also accepts derived classes, so a message derived from KDNWarning is filed as a
    // warning.
    if (pMessage->IsAKindOf("KDNError"))
      state.s_BatchModeErrorMessages.Append(usText);
    else if (pMessage->IsAKindOf("KDNWarning"))
      state.s_BatchModeWarningMessages.Append(usText);
    else if (pMessage->IsAKindOf("KDNInformation"))
      state.s_BatchModeInfoMessages.Append(usText);
    else
      state.s_BatchModeErrorMessages.Append(usText);
    KDN_RETURN_OK;
  }
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->AddMessageToInfoListDialog(pMessage, bWholeText), "spIGlobal->AddMessageToInfoListDialog");
  KDN_RETURN_OK;
}

// Messages recorded before one whose text or type cannot be read stay recorded; the failure does
// not take them back.
HRESULT KDNGlobVarsUtil::AddMessagesToInfoListDialog(const CATListValKDNPdmMessage& PdmMessages) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::AddMessagesToInfoListDialog");
  // CATIA lists count from 1: three messages give i = 1, 2, 3, and an empty list goes straight to
  // success.
  for (int i = 1; i <= PdmMessages.Size(); ++i) {
    CATUnicodeString usMessage;
    // Preset to the invalid type, so that a call which succeeds without setting a type is caught
    // by the check below.
    KDNPdmMessageType MessageType = KDN_PDM_MESSAGE_TYPE_INVALID;
    KDN_CHECK_HR(PdmMessages[i].GetMessageW(&usMessage, &MessageType), "PdmMessages[i].GetMessage");
    KDN_CHECK_ASSERT(MessageType != KDN_PDM_MESSAGE_TYPE_INVALID);
    // The results of the three are not checked: one message that cannot be
    // recorded does not keep the others out.
    switch (MessageType) {
      case KDN_PDM_MESSAGE_TYPE_INFORMATION:
        AddInformationToInfoListDialog(usMessage);
        break;
      case KDN_PDM_MESSAGE_TYPE_WARNING:
        AddWarningToInfoListDialog(usMessage);
        break;
      case KDN_PDM_MESSAGE_TYPE_ERROR:
        AddErrorToInfoListDialog(usMessage);
        break;
      // A type outside the three known ones is traced and its message dropped; the loop goes on
      // with the next message.
      default:
        KDN_TRACE("invalid message type '", static_cast<int>(MessageType), "'");
        break;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::AddLastErrorAsInformationToInfoListDialog(HRESULT hr) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::AddLastErrorAsInformationToInfoListDialog");
  CATUnicodeString usText;
  // The error object comes with a reference that has to be released here, after its text has been
  // taken.
  CATError* pError = CATError::CATGetLastError(hr);
  if (pError) {
    if (KDNErrorUtil::IsInternalError(pError)) KDN_TRACE_LINE("internal error: [", pError->GetNLSMessage(), "]");
    usText = KDNErrorUtil::UserText(pError);
    pError->Release();
  }
  // Runs whether or not an error object was found, and before the text is added, so an error
  // raised while adding is not wiped along with the old one.
  CATError::CATCleanLastError();
  // Without a text nothing is added, which keeps blank entries out of the list; the method still
  // reports success.
  if (!usText.IsNull()) {
    HRESULT hrAdd = AddInformationToInfoListDialog(usText);
    KDN_CHECK_HR_TRACE(hrAdd, "AddInformationToInfoListDialog");
  }
  KDN_RETURN_OK;
}

// ---- batch lists ----

HRESULT KDNGlobVarsUtil::GetBatchModeMessages(CATListValCATUnicodeString* pErrorMessages,
                                              CATListValCATUnicodeString* pWarningMessages,
                                              CATListValCATUnicodeString* pInfoMessages) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetBatchModeMessages");
  // The three pointers are checked before a list is copied or emptied, so a refused call loses no
  // messages.
  KDN_CHECK_ASSERT(pErrorMessages != NULL);
  KDN_CHECK_ASSERT(pWarningMessages != NULL);
  KDN_CHECK_ASSERT(pInfoMessages != NULL);
  KDNGlobVarsState& state = KDNGlobVars();
  *pErrorMessages = state.s_BatchModeErrorMessages;
  *pWarningMessages = state.s_BatchModeWarningMessages;
  *pInfoMessages = state.s_BatchModeInfoMessages;
  // Emptied only after the copies are made. Each text is handed out once: a second call with no
  // new messages in between gives three empty lists.
  state.s_BatchModeErrorMessages.RemoveAll();
  state.s_BatchModeWarningMessages.RemoveAll();
  state.s_BatchModeInfoMessages.RemoveAll();
  KDN_RETURN_OK;
}

// Does not look at batch mode, so it needs a frame in both modes; the batch lists are left as they
// are.
HRESULT KDNGlobVarsUtil::DeleteGlobalInfoListDialog() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::DeleteGlobalInfoListDialog");
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->DeleteInfoListDialog(), "spIGlobal->DeleteInfoListDialog");
  KDN_RETURN_OK;
}

// Only a stored flag, TRUE at load; the emptying itself does not happen here.
CATBoolean KDNGlobVarsUtil::GetEmptyInfoListDialogBeforeNewCommand() {
  return KDNGlobVars().s_bEmptyInfoListDialogBeforeNewCommand;
}

void KDNGlobVarsUtil::SetEmptyInfoListDialogBeforeNewCommand(const CATBoolean& bEmpty) {
  KDNGlobVars().s_bEmptyInfoListDialogBeforeNewCommand = bEmpty;
}

// ---- pending error ----

HRESULT KDNGlobVarsUtil::SetError(CATError* pError) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetError");
  // The bare pointer is kept without AddRef, and a former one is replaced without Release. The
  // error must therefore be kept alive elsewhere for as long as it is pending.
  KDNGlobVars().s_Error = pError;
  KDN_RETURN_OK;
}

// Gives the stored pointer without adding a reference, so the caller has none to release. Null
// means that no error is pending; reading does not clear it.
HRESULT KDNGlobVarsUtil::GetError(CATError** ppError) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetError");
  KDN_CHECK_ASSERT(ppError != NULL);
  *ppError = KDNGlobVars().s_Error;
  KDN_RETURN_OK;
}

// Forgets the pointer only; the reference count of the error does not change.
HRESULT KDNGlobVarsUtil::ClearError() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::ClearError");
  KDNGlobVars().s_Error = nullptr;
  KDN_RETURN_OK;
}
