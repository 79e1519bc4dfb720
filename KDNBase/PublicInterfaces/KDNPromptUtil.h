#ifndef KDNPromptUtil_h
#define KDNPromptUtil_h
// Message boxes: what the system asks or tells the user in a blocking box
// (CATDlgNotify): generic prompts built from catalogue keys, confirmations,
// the answer of a server method and the display of a message object.
//
// Texts come from the catalogue "KDNUserPrompts"; the titles of message-object
// boxes from "KDNUserMessages". A box's own answer is 1 OK, 2 Cancel, 3 Yes,
// 4 No (0: closed without a button); the generic prompts and the Yes/No/Cancel
// confirmation translate it into a KDNPromptResult, the list and delete
// confirmations hand it back as it is (callers test it against 3, Yes).
//
// Unattended, no box is shown at all: while the automation interface drives
// the system (KDNGlobVarsUtil::GetScriptApiIsActive) and in batch mode
// (KDNGlobVarsUtil::GetUseBatchMode). The texts then go to the information
// list (in batch mode its batch lists) and a fixed answer is given: Yes for
// every question (delete confirmations included), OK otherwise, as each
// function says.
//
// Missing out-pointers and message objects are internal assertion errors,
// returned as failures; the functions that answer a KDNPromptResult catch
// them, trace them and answer KDN_PROMPT_RESULT_NONE.

#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

// Buttons and icon of a generic prompt; any other value behaves like 1.
enum KDNPromptStyle : int {
  KDN_PROMPT_STYLE_INFORMATION = 1,             // OK, information icon
  KDN_PROMPT_STYLE_QUESTION_YES_NO = 2,         // Yes, No, question icon
  KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL = 3,  // Yes, No, Cancel, question icon
  KDN_PROMPT_STYLE_WARNING = 4,                 // OK, warning icon
  KDN_PROMPT_STYLE_ERROR = 5,                   // OK, error icon
  KDN_PROMPT_STYLE_WARNING_YES_NO = 6           // Yes, No, warning icon
};

// The user's answer; NONE when nothing was shown, the box was closed without
// a button or the prompt failed.
enum KDNPromptResult : int {
  KDN_PROMPT_RESULT_NONE = 0,
  KDN_PROMPT_RESULT_OK = 1,
  KDN_PROMPT_RESULT_YES = 2,
  KDN_PROMPT_RESULT_NO = 3,
  KDN_PROMPT_RESULT_CANCEL = 4
};

class KDNPromptUtil {
 public:
  // ---- generic prompts (source KDNPromptUtil.cpp) ----
  // The catalogue text of usMessageKey (with usParameter as its one parameter
  // when that is not empty; the key itself when the catalogue has none) and,
  // when usSecondLineKey is not empty, a line feed and its text (or the key),
  // under the text of usTitleKey (or the key; empty for an empty key), in a
  // box of the style. An empty message key shows nothing and answers NONE.
  // Unattended: the title key, message key, second-line key and parameter as
  // given, each when not empty, go to the information list; the answer is YES
  // for the styles 2, 3 and 6, OK otherwise.
  static KDNPromptResult PromptMessage(const CATUnicodeString& usMessageKey, const KDNPromptStyle& Style,
                                       const CATUnicodeString& usTitleKey, const CATUnicodeString& usSecondLineKey,
                                       const CATUnicodeString& usParameter);
  // The same, with the parameter second.
  static KDNPromptResult PromptMessage(const CATUnicodeString& usMessageKey, const CATUnicodeString& usParameter,
                                       const KDNPromptStyle& Style, const CATUnicodeString& usTitleKey,
                                       const CATUnicodeString& usSecondLineKey);
  // The same with the list as the parameter, one entry per line, at most 21
  // entries and then "..."; an empty list shows and lists nothing and answers
  // NONE.
  static KDNPromptResult PromptMessage(const CATUnicodeString& usMessageKey,
                                       const CATListValCATUnicodeString& Parameters, const KDNPromptStyle& Style,
                                       const CATUnicodeString& usTitleKey, const CATUnicodeString& usSecondLineKey);

  // ---- boxes of finished texts (source KDNPromptUtil.cpp) ----
  // Unattended, the title and the message go to the information list and the
  // answer is OK, true or YES.
  // OK with the question icon, not modal: S_OK when OK was pressed, E_FAIL
  // otherwise.
  static HRESULT ConfirmBoxOK(const CATUnicodeString& usTitle, CATUnicodeString usMessage);
  // Yes and No; the message followed by a line feed and the second line when
  // that is not empty. TRUE for Yes.
  static CATBoolean ConfirmBoxYesNo(const CATUnicodeString& usTitle, const CATUnicodeString& usMessage,
                                    const CATUnicodeString& usSecondLine);
  // Yes, No and Cancel, the message as above; the answer (NONE first) through
  // pPromptResult, which is required.
  static HRESULT ConfirmBoxYesNoCancel(const CATUnicodeString& usTitle, const CATUnicodeString& usMessage,
                                       KDNPromptResult* pPromptResult, const CATUnicodeString& usSecondLine);

  // ---- confirmations of lists and deletions (source KDNPromptUtilConfirm.cpp) ----
  // These store the box's own answer through pResult (required); unattended
  // the title and the message go to the information list and the answer is
  // 3 (Yes).
  //
  // Yes and No with iIconStyle (a CATDlgNfy icon bit), modal: the text of
  // usTitleKey (or the key) over the text of usMessageKey with the objects
  // one per line (at most 21, then "...") as its parameter, followed, when
  // usSecondMessageKey is not empty and SecondObjects has entries, by an empty
  // line and the text of usSecondMessageKey with those. An empty object list
  // fails without a box.
  static HRESULT ConfirmActionOnObjectList(const CATUnicodeString& usTitleKey, const CATUnicodeString& usMessageKey,
                                           const CATListValCATUnicodeString& Objects, int* pResult,
                                           const CATUnicodeString& usSecondMessageKey,
                                           const CATListValCATUnicodeString& SecondObjects, CATDlgStyle iIconStyle);
  // The same with the question icon over the labels of the nodes; with
  // bWithParent a tree node of a PDM window that stands for a PDM object and
  // has a parent is shown as the parent's label, " / " and its own.
  static HRESULT ConfirmActionOnNodeList(const CATUnicodeString& usTitleKey, const CATUnicodeString& usMessageKey,
                                         const CATListValCATBaseUnknown_var& Nodes, int* pResult,
                                         CATBoolean bWithParent);
  // "ConfirmDeleteItemMessage" with the item, titled "ConfirmDeleteItemTitle";
  // with bWithFiles in a session with the BOM part structure followed by an
  // empty line and "RelatedCatiaFilesWillBeDeleted".
  static HRESULT ConfirmDeleteItem(const CATUnicodeString& usItem, int* pResult, CATBoolean bWithFiles);
  // "ConfirmDeleteListMessage" with the relations and then the objects, one
  // per line (at most 21, then "..."), titled "ConfirmDeleteRelListTitle",
  // "ConfirmDeleteObjListTitle" or "ConfirmDeleteRelAndObjListTitle"; the
  // files paragraph as for ConfirmDeleteItem. Both lists empty: nothing is
  // asked, *pResult stays and the call succeeds.
  static HRESULT ConfirmDeleteList(const CATListValCATUnicodeString& Relations,
                                   const CATListValCATUnicodeString& Objects, int* pResult, CATBoolean bWithFiles);
  // "ConfirmDeleteRelationMessage" titled "ConfirmDeleteRelationTitle", both
  // with the relation.
  static HRESULT ConfirmDeleteRelation(const CATUnicodeString& usRelation, int* pResult);

  // ---- server answers and message objects (source KDNPromptUtil.cpp) ----
  // The catalogue text whose key is the return value (or the value itself)
  // under the text of "PdmResponse", OK without icon. Always S_OK.
  static HRESULT PromptPdmResponseReturnValue(const CATUnicodeString& usReturnValue);
  // The message object's text (from XML escapes to display text) in a box
  // named "Error" with its kind's icon and the toolkit's default button, not
  // modal, titled with the text of "Error", "Warning" or "Information" and its
  // number. Unattended it goes to the information list. A null message fails.
  static HRESULT PromptKdnMessage(CATError* pError);
  // The same, modal, always titled with "Error" and the number, with Yes and
  // No (style 2) or Yes, No and Cancel (style 3) and the question icon, else
  // OK and the kind's icon; a non-empty usAdditionalKey adds an empty line and
  // its text ("KDNUserPrompts", else "KDNUserMessages", else the key).
  // Unattended: YES for the styles 2 and 3, OK otherwise.
  static KDNPromptResult PromptKdnMessage(CATError* pError, KDNPromptStyle Style,
                                          const CATUnicodeString& usAdditionalKey);

 private:
  // No box may be shown: script or batch mode.
  static CATBoolean IsUnattended();
  // Adds the text to the information list; a failure is only traced.
  static void ListInformation(const CATUnicodeString& usText);
  // The text of usPromptKey in "KDNUserPrompts" with the parameter, if one
  // is given, as its one parameter; "" when there is none.
  static CATUnicodeString PromptText(const CATUnicodeString& usPromptKey, const CATUnicodeString* pusParameter);
  // Shows a box under the title as given and returns its own answer; the box
  // is released afterwards.
  static int ShowBox(const CATString& iName, CATDlgStyle iStyle, const CATUnicodeString& usTitle,
                     const CATUnicodeString& usMessage);
  // A confirmation with Yes, No and the icon, modal; its own answer, 3 (Yes)
  // unattended, when the title and the message go to the information list.
  static int AnswerConfirmation(CATDlgStyle iIconStyle, const CATUnicodeString& usTitle,
                                const CATUnicodeString& usMessage);
  // 1 OK, 3 YES, 4 NO, 2 CANCEL, anything else NONE.
  static KDNPromptResult ToPromptResult(int iAnswer);
  // The rendering of a list in a box: one entry per line, at most 21.
  static const int s_iMaxObjectsShown = 20;
};

#endif
