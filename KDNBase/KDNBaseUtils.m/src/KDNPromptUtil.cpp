// Message boxes: the generic prompts, the boxes of finished texts, the answer
// of a server method and the display of message objects; the showing of a
// box shared by all of them.

#include "KDNPromptUtil.h"

#include <string>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgNotify.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNStringUtil.h"

namespace {

// Titles of message objects come from this catalogue, and so does the second attempt at an
// additional line. PromptText reads a different one, "KDNUserPrompts".
const char* const PromptUtilMessagesCatalog = "KDNUserMessages";

// The buttons and icon of a generic prompt's style.
CATDlgStyle PromptMessageBoxStyle(const KDNPromptStyle& Style) {
  // Gives buttons and icon only; the caller adds the modal flag. A style without a case of its own
  // falls to the default and becomes an information box with an OK button.
  switch (Style) {
    case KDN_PROMPT_STYLE_QUESTION_YES_NO:
      return CATDlgNfyYesNo | CATDlgNfyQuestion;
    case KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL:
      return CATDlgNfyYesNoCancel | CATDlgNfyQuestion;
    case KDN_PROMPT_STYLE_WARNING:
      return CATDlgNfyOK | CATDlgNfyWarning;
    case KDN_PROMPT_STYLE_ERROR:
      return CATDlgNfyOK | CATDlgNfyError;
    case KDN_PROMPT_STYLE_WARNING_YES_NO:
      return CATDlgNfyYesNo | CATDlgNfyWarning;
    default:
      return CATDlgNfyOK | CATDlgNfyInformation;
  }
}

// The catalogue text of a prompt key, or the key itself when there is none.
CATUnicodeString PromptTextOrKey(const CATUnicodeString& usText, const CATUnicodeString& usKey) {
  return usText != "" ? usText : usKey;
}

// The box title of a message object: the text of the key in the user
// messages, a blank and the message's number.
CATUnicodeString PromptMessageObjectTitle(const char* pTitleKey, const CATError& iError) {
  // The last argument is the text used when the key is missing, so a missing title comes back
  // empty here instead of failing.
  CATUnicodeString usTitle = CATMsgCatalog::BuildMessage(PromptUtilMessagesCatalog, pTitleKey, NULL, 0, "");
  // A message made from a catalogue key alone has no number to show.
  if (iError.GetId() != 0) {
    // With the catalogue text "Error" and the number 42, the title reads "Error 42".
    usTitle.Append(" ");
    usTitle.Append(std::to_string(iError.GetId()).c_str());
  }
  return usTitle;
}

// The text of a message object as the user reads it. Its values are display
// texts already (a server's texts are decoded when its answer is read), so
// the text is shown as it is, as the information list shows it: decoding it
// again would show "&amp;" in a part number or file name as "&".
CATUnicodeString PromptMessageObjectText(const CATError& iError) { return KDNErrorUtil::UserText(&iError); }

}  // namespace

// ---- shared ----

CATBoolean KDNPromptUtil::IsUnattended() {
  // Either the script interface or batch mode is enough. The prompt methods ask this before they
  // open a box, because with nobody to answer, a blocking box would hold up the run. They then
  // write to the information list and give the affirmative answer.
  return KDNGlobVarsUtil::GetScriptApiIsActive() || KDNGlobVarsUtil::GetUseBatchMode() ? TRUE : FALSE;
}

// A text that cannot be listed is only traced, so a failure of the list does not change the answer
// of the prompt that called.
void KDNPromptUtil::ListInformation(const CATUnicodeString& usText) {
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddInformationToInfoListDialog(usText),
                     "KDNGlobVarsUtil::AddInformationToInfoListDialog");
}

// Builds the text of a key with at most one parameter; a null pointer means none, and the count
// passed on is then 0. A key without a text yields an empty string, which PromptTextOrKey and
// other callers test for in order to show the key itself.
CATUnicodeString KDNPromptUtil::PromptText(const CATUnicodeString& usPromptKey, const CATUnicodeString* pusParameter) {
  return CATMsgCatalog::BuildMessage("KDNUserPrompts", usPromptKey, pusParameter, pusParameter ? 1 : 0, "");
}

// Opens the box, waits for the user and returns the toolkit's answer number, which ToPromptResult
// translates: 1 OK, 2 Cancel, 3 Yes, 4 No. Some callers compare the number directly, so it must be
// handed back unchanged.
int KDNPromptUtil::ShowBox(const CATString& iName, CATDlgStyle iStyle, const CATUnicodeString& usTitle,
                           const CATUnicodeString& usMessage) {
  // The box hangs on the application's document window; before the frame
  // exists (a batch start) it has no parent.
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATDlgNotify* pBox = new CATDlgNotify(pFrame ? pFrame->GetApplicationDocument() : NULL, iName, iStyle);
  // DisplayBlocked takes the message first and the title second, the reverse of this method's own
  // order.
  const int iAnswer = pBox->DisplayBlocked(usMessage, usTitle);
  // A dialog object is handed to the toolkit for destruction instead of being deleted here, since
  // the toolkit may still be working with it when the call returns.
  pBox->RequestDelayedDestruction();
  return iAnswer;
}

// Numbers other than these four become KDN_PROMPT_RESULT_NONE, so a caller that tests for Yes or
// OK does not take an unknown answer for consent.
KDNPromptResult KDNPromptUtil::ToPromptResult(int iAnswer) {
  switch (iAnswer) {
    case 1:
      return KDN_PROMPT_RESULT_OK;
    case 3:
      return KDN_PROMPT_RESULT_YES;
    case 4:
      return KDN_PROMPT_RESULT_NO;
    case 2:
      return KDN_PROMPT_RESULT_CANCEL;
    default:
      return KDN_PROMPT_RESULT_NONE;
  }
}

// ---- generic prompts ----

KDNPromptResult KDNPromptUtil::PromptMessage(const CATUnicodeString& usMessageKey, const KDNPromptStyle& Style,
                                             const CATUnicodeString& usTitleKey,
                                             const CATUnicodeString& usSecondLineKey,
                                             const CATUnicodeString& usParameter) {
  // The overloads below end up here. Each key is replaced by its catalogue text, or shown as it
  // stands when it has none. An empty usParameter is passed on as no parameter at all.
  KDN_DEBUG_SCOPE("KDNPromptUtil::PromptMessage");
  if (IsUnattended()) {
    // The keys as given, not their texts.
    for (const CATUnicodeString* pusText : {&usTitleKey, &usMessageKey, &usSecondLineKey, &usParameter})
      if (*pusText != "") ListInformation(*pusText);
    // A style whose box has a Yes button is answered with Yes, the others with OK. The yes/no
    // warning therefore counts as a question here, although it carries the warning icon.
    const bool bQuestion = Style == KDN_PROMPT_STYLE_QUESTION_YES_NO ||
                           Style == KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL || Style == KDN_PROMPT_STYLE_WARNING_YES_NO;
    return bQuestion ? KDN_PROMPT_RESULT_YES : KDN_PROMPT_RESULT_OK;
  }
  // An empty message key throws and is caught below, so in a dialog session it ends with
  // KDN_PROMPT_RESULT_NONE and no box. The unattended branch above has already returned and does
  // not check the key.
  CATTry {
    KDN_CHECK_ASSERT_THROW(usMessageKey != "");
    CATUnicodeString usMessage =
        PromptTextOrKey(PromptText(usMessageKey, usParameter != "" ? &usParameter : NULL), usMessageKey);
    const CATUnicodeString usTitle = PromptTextOrKey(PromptText(usTitleKey, NULL), usTitleKey);
    const CATUnicodeString usSecondLine = PromptTextOrKey(PromptText(usSecondLineKey, NULL), usSecondLineKey);
    if (usSecondLine != "") {
      // The second line joins the message in the same box, separated by a line break.
      usMessage.Append("\n");
      usMessage.Append(usSecondLine);
    }
    return ToPromptResult(ShowBox("", PromptMessageBoxStyle(Style) | CATDlgWndModal, usTitle, usMessage));
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNPromptUtil::PromptMessage -> [", pError ? pError->GetNLSMessage() : CATUnicodeString(), "] !");
    // The caught error belongs to this block, so it is released once its text has been traced.
    if (pError) pError->Release();
  }
  CATEndTry;
  // Reached only after a caught error, because the block above returns the user's answer itself.
  return KDN_PROMPT_RESULT_NONE;
}

// The same prompt for callers that give the parameter right after the message key; it only puts
// the arguments in the order of the method above.
KDNPromptResult KDNPromptUtil::PromptMessage(const CATUnicodeString& usMessageKey, const CATUnicodeString& usParameter,
                                             const KDNPromptStyle& Style, const CATUnicodeString& usTitleKey,
                                             const CATUnicodeString& usSecondLineKey) {
  return PromptMessage(usMessageKey, Style, usTitleKey, usSecondLineKey, usParameter);
}

// Joins the parameters into one string, with s_iMaxObjectsShown passed as the limit, and asks with
// that string as the single parameter of the message.
KDNPromptResult KDNPromptUtil::PromptMessage(const CATUnicodeString& usMessageKey,
                                             const CATListValCATUnicodeString& Parameters, const KDNPromptStyle& Style,
                                             const CATUnicodeString& usTitleKey,
                                             const CATUnicodeString& usSecondLineKey) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::PromptMessage");
  CATUnicodeString usParameter;
  const HRESULT hr = KDNStringUtil::ConvertListToString(Parameters, s_iMaxObjectsShown, &usParameter);
  if (FAILED(hr)) {
    // An empty list: nothing to ask about.
    CATError* pError = CATError::CATGetLastError(hr);
    KDN_TRACE_LINE("KDNPromptUtil::PromptMessage -> [", pError ? pError->GetNLSMessage() : CATUnicodeString(), "] !");
    if (pError) pError->Release();
    // The list is converted before anything asks whether the session is unattended, so an empty
    // list gives KDN_PROMPT_RESULT_NONE in batch mode too, not Yes or OK.
    return KDN_PROMPT_RESULT_NONE;
  }
  return PromptMessage(usMessageKey, Style, usTitleKey, usSecondLineKey, usParameter);
}

// ---- boxes of finished texts ----

HRESULT KDNPromptUtil::ConfirmBoxOK(const CATUnicodeString& usTitle, CATUnicodeString usMessage) {
  // The answer is the HRESULT itself: success for OK, failure when the box is closed in another
  // way. Callers must not read the failure as a technical error. Unattended runs count as
  // confirmed.
  KDN_DEBUG_SCOPE("KDNPromptUtil::ConfirmBoxOK");
  if (IsUnattended()) {
    ListInformation(usTitle);
    ListInformation(usMessage);
    KDN_RETURN_OK;
  }
  // 1 is the toolkit's number for OK, as in ToPromptResult.
  if (ShowBox("", CATDlgNfyOK | CATDlgNfyQuestion, usTitle, usMessage) == 1) KDN_RETURN_OK;
  KDN_RETURN_FAIL;
}

// Returns TRUE for Yes alone. The texts are shown as given, without a catalogue lookup, so the
// caller passes finished texts and not keys.
CATBoolean KDNPromptUtil::ConfirmBoxYesNo(const CATUnicodeString& usTitle, const CATUnicodeString& usMessage,
                                          const CATUnicodeString& usSecondLine) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::ConfirmBoxYesNo");
  if (IsUnattended()) {
    ListInformation(usTitle);
    ListInformation(usMessage);
    return TRUE;
  }
  CATUnicodeString usText(usMessage);
  if (usSecondLine != "") {
    usText.Append("\n");
    usText.Append(usSecondLine);
  }
  // 3 is Yes. No (4) and any other way of closing the box give FALSE, so leaving the box never
  // counts as agreement.
  return ShowBox("", CATDlgNfyYesNo | CATDlgNfyQuestion | CATDlgWndModal, usTitle, usText) == 3 ? TRUE : FALSE;
}

// Unlike ConfirmBoxOK, the HRESULT says only that the question was put: No and Cancel also return
// success. The caller has to read *pPromptResult, which is set to KDN_PROMPT_RESULT_NONE before
// anything is asked.
HRESULT KDNPromptUtil::ConfirmBoxYesNoCancel(const CATUnicodeString& usTitle, const CATUnicodeString& usMessage,
                                             KDNPromptResult* pPromptResult, const CATUnicodeString& usSecondLine) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::ConfirmBoxYesNoCancel");
  KDN_CHECK_ASSERT(pPromptResult != NULL);
  *pPromptResult = KDN_PROMPT_RESULT_NONE;
  if (IsUnattended()) {
    ListInformation(usTitle);
    ListInformation(usMessage);
    *pPromptResult = KDN_PROMPT_RESULT_YES;
    KDN_RETURN_OK;
  }
  CATUnicodeString usText(usMessage);
  if (usSecondLine != "") {
    usText.Append("\n");
    usText.Append(usSecondLine);
  }
  *pPromptResult =
      ToPromptResult(ShowBox("", CATDlgNfyYesNoCancel | CATDlgNfyQuestion | CATDlgWndModal, usTitle, usText));
  KDN_RETURN_OK;
}

// ---- server answers and message objects ----

HRESULT KDNPromptUtil::PromptPdmResponseReturnValue(const CATUnicodeString& usReturnValue) {
  // The server's return value is used as a prompt key first. A value with a catalogue text is
  // shown as that text, any other value as it stands. The user's answer is not evaluated.
  KDN_DEBUG_SCOPE("KDNPromptUtil::PromptPdmResponseReturnValue");
  const CATUnicodeString usTitle = PromptText("PdmResponse", NULL);
  const CATUnicodeString usMessage = PromptTextOrKey(PromptText(usReturnValue, NULL), usReturnValue);
  if (IsUnattended()) {
    ListInformation(usTitle);
    ListInformation(usMessage);
    KDN_RETURN_OK;
  }
  ShowBox("", CATDlgNfyOK | CATDlgWndModal, usTitle, usMessage);
  KDN_RETURN_OK;
}

HRESULT KDNPromptUtil::PromptKdnMessage(CATError* pError) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::PromptKdnMessage");
  // This overload informs and asks nothing, so the number returned by ShowBox is dropped. The
  // error stays the caller's: it is not released here.
  KDN_CHECK_ASSERT(pError != NULL);
  if (IsUnattended()) {
    // The information list takes a reference of its own.
    pError->AddRef();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, 1),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDN_RETURN_OK;
  }
  // A message counts as an error unless it is one of the two milder kinds tested below, so a plain
  // CATError gets the error title and icon.
  const char* pTitleKey = "Error";
  CATDlgStyle Icon = CATDlgNfyError;
  if (pError->IsAKindOf("KDNWarning")) {
    pTitleKey = "Warning";
    Icon = CATDlgNfyWarning;
  } else if (pError->IsAKindOf("KDNInformation")) {
    pTitleKey = "Information";
    Icon = CATDlgNfyInformation;
  }
  // Only the icon: the toolkit's default button, not modal.
  ShowBox("Error", Icon, PromptMessageObjectTitle(pTitleKey, *pError), PromptMessageObjectText(*pError));
  KDN_RETURN_OK;
}

KDNPromptResult KDNPromptUtil::PromptKdnMessage(CATError* pError, KDNPromptStyle Style,
                                                const CATUnicodeString& usAdditionalKey) {
  // The variant that asks: Style chooses the buttons, and the text may be extended by a catalogue
  // line. A null pError is passed on to the information list in an unattended run, while in a
  // dialog session it ends in the catch block with KDN_PROMPT_RESULT_NONE.
  KDN_DEBUG_SCOPE("KDNPromptUtil::PromptKdnMessage");
  if (IsUnattended()) {
    // The extra reference is for the information list, so the caller's own reference is still its
    // own afterwards.
    if (pError) pError->AddRef();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, 1),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    // The yes/no warning is not counted here, unlike in PromptMessage. This matches the box built
    // below, which gives that style only an OK button; both places have to change together.
    const bool bQuestion =
        Style == KDN_PROMPT_STYLE_QUESTION_YES_NO || Style == KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL;
    return bQuestion ? KDN_PROMPT_RESULT_YES : KDN_PROMPT_RESULT_OK;
  }
  // The two question styles are tested before the kind of the message: a KDNWarning asked with
  // yes/no shows the question icon, not the warning icon. For the other styles the kind alone
  // decides the icon, and the button is OK.
  CATTry {
    KDN_CHECK_ASSERT_THROW(pError != NULL);
    CATDlgStyle BoxStyle = CATDlgNfyOK | CATDlgNfyError;
    if (Style == KDN_PROMPT_STYLE_QUESTION_YES_NO)
      BoxStyle = CATDlgNfyYesNo | CATDlgNfyQuestion;
    else if (Style == KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL)
      BoxStyle = CATDlgNfyYesNoCancel | CATDlgNfyQuestion;
    else if (pError->IsAKindOf("KDNWarning"))
      BoxStyle = CATDlgNfyOK | CATDlgNfyWarning;
    else if (pError->IsAKindOf("KDNInformation"))
      BoxStyle = CATDlgNfyOK | CATDlgNfyInformation;

    CATUnicodeString usMessage = PromptMessageObjectText(*pError);
    if (usAdditionalKey != "") {
      // The additional line is looked for in the prompt catalogue, then in the user messages, and
      // finally the key itself is shown.
      CATUnicodeString usAdditional = PromptText(usAdditionalKey, NULL);
      if (usAdditional == "")
        usAdditional = CATMsgCatalog::BuildMessage(PromptUtilMessagesCatalog, usAdditionalKey, NULL, 0, "");
      // Two line breaks leave an empty line between the message and the addition.
      usMessage.Append("\n\n");
      usMessage.Append(PromptTextOrKey(usAdditional, usAdditionalKey));
    }
    // Titled as an error whatever the kind.
    const CATUnicodeString usTitle = PromptMessageObjectTitle("Error", *pError);
    return ToPromptResult(ShowBox("Error", BoxStyle | CATDlgWndModal, usTitle, usMessage));
  }
  CATCatch(CATError, pCaught) {
    KDN_TRACE_LINE("KDNPromptUtil::PromptKdnMessage -> caught error: ",
                   pCaught ? pCaught->GetNLSMessage() : CATUnicodeString());
    // pCaught is the error thrown inside the block, not the caller's pError, which is not released
    // here.
    if (pCaught) pCaught->Release();
  }
  CATEndTry;
  return KDN_PROMPT_RESULT_NONE;
}
