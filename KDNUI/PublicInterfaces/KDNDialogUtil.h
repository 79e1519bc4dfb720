#ifndef KDNDialogUtil_h
#define KDNDialogUtil_h
// The schema-driven forms: form fields (KDNDialogElementContainer) built from
// the schema's form definitions onto the grid of a frame, their widgets made
// and filled, the fields' values written into the widgets and read back,
// typed dates checked, and the login password kept and encoded.
//
// Form layout: every frame is a grid; a field takes one row (its
// DialogLinePosition), its label in column 0, its widget in column 1 and the
// required marker " * " or an additional push button in column 2; nested
// frames count their rows from 0. VisibleLength -1 stretches the widget.
//
// Process-wide state, main thread only: the editable-attribute list (while it
// is not empty, editors and name-value lists are editable only for the names
// it holds) and the password buffer (the text typed into the login's
// password editor; never traced, emptied by ClearPwdStr).
//
// A class of static functions. Results follow the internal-error convention
// (KDNErrorUtil.h); where a comment says "plain failure" the result is
// E_FAIL without an error object.

#include "CATBaseUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"

class CATCommand;
class CATDlgCombo;
class CATDlgFrame;
class CATDlgMultiList;
class CATHashTabKDNHashTableStringValue;
class KDNDialogElementContainer;
class KDNFormAttrListCont;
class KDNSchemaDateFormat;
class KDNSchemaForm;
class KDNSchemaFormAttr;
class KDNSchemaFormElement;
class KDNSchemaNode;

class KDNDialogUtil {
 public:
  // ==== building forms (KDNDialogUtilBuild.cpp) ====

  // Builds the fields of one schema form element into pParentFrame, from row
  // *piRow on, appending them to pListOfDialogElements (which owns them). A
  // form attribute gives one field and one row; a frame gives a titled frame
  // on one row and its own elements inside it, rows from 0, built with the
  // same node, schema node, flags and information node; a customer attribute
  // gives nothing. For an existing PDM node a field is "output" unless the
  // node is being duplicated (and not updated in place) or bEditExisting is
  // set, and "output" anyway when the node's "DisplayEditableAttrsAsReadOnly"
  // is "true" or editing it is not allowed; without a node, or with
  // bKeepSchemaModes, the schema's mode holds. The information node may swap
  // the data source "TemplateDatasourceToReplace" for
  // "TemplateFileNameDataSourceName". The first failure ends the build; the
  // fields built stay in the list.
  static HRESULT BuildDialogElement(const KDNSchemaFormElement* pFormElement, const KDNSchemaForm* pSchemaForm,
                                    CATDlgFrame* pParentFrame, int* piRow,
                                    CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                    const CATBaseUnknown_var& spPdmNode, unsigned char bKeepSchemaModes,
                                    const KDNSchemaNode* pSchemaNode, unsigned char bEditExisting,
                                    const KDNIInfoNode_var& spIInfoNode, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                    unsigned char bNoPartChoice);
  // The re-login form: the same layout, every field "output" but
  // "KDNLoginPassword", which keeps the schema's mode.
  static HRESULT BuildDialogElementForRelogin(const KDNSchemaFormElement* pFormElement, CATDlgFrame* pParentFrame,
                                              int* piRow,
                                              CATListPtrKDNDialogElementContainer* pListOfDialogElements);
  // Sets the field's shape by its widget type and makes its widget; sets the
  // help texts of the display-name key. An unknown widget type is a plain
  // failure.
  static HRESULT CreateAndPositionWidget(const KDNSchemaForm* pSchemaForm,
                                         KDNDialogElementContainer* pDialogElementContainer,
                                         const CATBaseUnknown_var& spPdmNode, const KDNSchemaNode* pSchemaNode,
                                         const KDNSchemaFormAttr* pFormAttr, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                         unsigned char bNoPartChoice);
  // A read-only single-line field for a value from outside the schema, at row
  // iRow (not advanced), appended to the list.
  static HRESULT CreateCustomOutputDialogElement(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue,
                                                 const CATUnicodeString& usDisplayNameKey, CATDlgFrame* pParentFrame,
                                                 int iRow, CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                                 unsigned char bTraceValues);

  // ==== widget creation (KDNDialogUtilWidgets.cpp) ====

  // Each creates the label, the value widget and, for a required field, the
  // " * " marker in the field's parent frame, fills the widget and stores it
  // (and the data-source container it was filled from) in the field.
  static HRESULT CreateSingleLineEditor(KDNDialogElementContainer* pDialogElementContainer,
                                        const CATBaseUnknown_var& spNode, const CATUnicodeString& usPresetValue,
                                        unsigned char bTraceValues);
  static HRESULT CreateMultiLineEditor(KDNDialogElementContainer* pDialogElementContainer,
                                       const CATBaseUnknown_var& spNode, const KDNSchemaFormAttr* pFormAttr);
  static HRESULT CreateSingleCheckBox(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT CreateCheckBoxes(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT CreateRadioButtons(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT CreateSingleSelectorList(const KDNSchemaForm* pSchemaForm,
                                          KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT CreateMultiSelectorList(const KDNSchemaForm* pSchemaForm,
                                         KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT CreateNameValueList(KDNDialogElementContainer* pDialogElementContainer);
  // The text of usKey in "KDNSchemaDisplayNames" (empty for an empty key or
  // a missing text). Always S_OK.
  static HRESULT GetGeneralDisplayNameForDialog(const CATUnicodeString& usKey, CATUnicodeString* pusDisplayName);

  // The editable-attribute list (replaced, emptied).
  static void SetEditableAttributeNames(const CATListValCATUnicodeString& Names);
  static void ClearEditableAttributeNames();
  static const CATListValCATUnicodeString& GetEditableAttributeNames() { return s_EditableAttributeNames; }

  // ==== combo boxes (KDNDialogUtilCombo.cpp) ====

  // The combo box of a "ComboBox" or "ComboBoxDate" field from its value-set
  // or boolean data source (other kinds: plain failure, nothing made), with
  // an empty first line for a field that is not required, the visible lines
  // and drop-down width the schema settings allow, the date-selection button
  // of a "ComboBoxDate" field, and the node's value selected (added as a
  // line when it is not one). An empty data-source name is the user error
  // "KDNMessageUtil.ComboBoxNeedsDataSource_1041".
  static HRESULT CreateComboBox(const KDNSchemaForm* pSchemaForm, KDNDialogElementContainer* pDialogElementContainer,
                                const CATBaseUnknown_var& spNode, const KDNSchemaNode* pSchemaNode,
                                const KDNSchemaFormAttr* pFormAttr, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                unsigned char bNoPartChoice);
  // Refills the combo of a field whose data source lists recently used
  // values; anything else is left alone. Lookup failures are traced only.
  static HRESULT UpdateComboBoxValuesFromDataSource(const KDNSchemaForm* pSchemaForm,
                                                    KDNDialogElementContainer* pDialogElementContainer);

  // ==== writing values into widgets (KDNDialogUtilWrite.cpp) ====

  // Writes the fields' values into their widgets, last field first. A field
  // whose KdnAttrInfo is the non-empty usDoNotUpdateKdnAttrInfo is skipped;
  // "Date" is written like a single-line editor; fields without a value
  // widget (tables, object references and lists, icons, separators) are
  // skipped. Every field is written; a writer's failure (or an unknown
  // widget type, a plain failure) is traced and the first one returned at
  // the end. A null entry or an empty widget type fails at once.
  static HRESULT SetAttributesValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements,
                                     const KDNSchemaForm* pSchemaForm, const CATUnicodeString& usDoNotUpdateKdnAttrInfo,
                                     const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  static HRESULT SetSingleLineEditorAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                              const KDNSchemaForm* pSchemaForm, const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  static HRESULT SetMultiLineEditorAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                              const KDNSchemaForm* pSchemaForm, const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  static HRESULT SetComboBoxAttrValue(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT SetSingleCheckBoxAttrValue(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT SetCheckBoxesAttrValues(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT SetRadioButtonsAttrValue(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT SetSingleSelectorListAttrValue(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT SetMultiSelectorListAttrValues(KDNDialogElementContainer* pDialogElementContainer);
  static HRESULT SetNameValueListAttrValues(KDNDialogElementContainer* pDialogElementContainer);
  // Selects line iIndexToSet of the combo with iNotify, unless it is selected
  // already and bSetIfEqual is off (then nothing happens, no notification).
  // The line selected before goes to *piPrevSelectedIndex when given.
  static HRESULT SetSelect(const CATUnicodeString& usContext, int iIndexToSet, CATDlgCombo* pDlgCombo, int iNotify,
                           unsigned char bSetIfEqual, int* piPrevSelectedIndex = NULL);

  // ==== reading values from widgets (KDNDialogUtilRead.cpp) ====

  // Reads the field's widget into the field by widget type (fields without a
  // value widget are not read). A required field without a usable value
  // clears *pbRequiredAttrsFilled and names its label in *pusFirstUnfilled
  // (when that is still empty).
  static HRESULT UpdateValueFromWidget(KDNDialogElementContainer* pDialogElementContainer,
                                       unsigned char* pbRequiredAttrsFilled, CATUnicodeString* pusFirstUnfilled,
                                       unsigned char bKeepPreviousValue);
  // The same over a list; *pbRequiredAttrsFilled is the combined answer. The
  // first failure ends the pass.
  static HRESULT UpdateValuesFromWidgets(const CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                         unsigned char* pbRequiredAttrsFilled, CATUnicodeString* pusFirstUnfilled,
                                         unsigned char bKeepPreviousValue);
  // Tells the user that the required field usAttrName waits for a value:
  // the warning "KDNMessageUtil.RequiredAttributeNotSet" shown as every
  // prompt site shows a message (a box; the information list in batch mode),
  // traced with the source file and line of the site that asks.
  static void PromptRequiredAttributeNotSet(const CATUnicodeString& usAttrName, const char* iFile = __builtin_FILE(),
                                            int iLine = __builtin_LINE());
  // The readers: each stores the widget's value in the field (shown texts
  // mapped back to the data source's names) and sets *pbRequiredAttrsFilled.
  static HRESULT GetSingleLineEditorAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                              unsigned char* pbRequiredAttrsFilled, unsigned char bKeepPreviousValue);
  static HRESULT GetMultiLineEditorAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                              unsigned char* pbRequiredAttrsFilled);
  static HRESULT GetComboBoxAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                      unsigned char* pbRequiredAttrsFilled);
  static HRESULT GetSingleCheckBoxAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                            unsigned char* pbRequiredAttrsFilled);
  static HRESULT GetCheckBoxesAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                         unsigned char* pbRequiredAttrsFilled);
  static HRESULT GetRadioButtonsAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                          unsigned char* pbRequiredAttrsFilled);
  static HRESULT GetRadioButtonsAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                          CATUnicodeString* pusValue);
  static HRESULT GetSingleSelectorListAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                                unsigned char* pbRequiredAttrsFilled);
  static HRESULT GetMultiSelectorListAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                                unsigned char* pbRequiredAttrsFilled);
  static HRESULT GetNameValueListAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                            unsigned char* pbRequiredAttrsFilled);
  // The combo's selected line (-9999 for a null combo), traced with usContext.
  static int GetSelect(const CATUnicodeString& usContext, CATDlgCombo* pDlgCombo);

  // ==== a form's values in an information node (KDNDialogUtilInfoNode.cpp) ====

  // Reads the form's fields from their widgets and keeps their values in a
  // new information node, which replaces the one *pspIInfoNode held: every
  // field that is not "output", a single value as a string, a value set as
  // a list, named after the field (name-value lists and object fields are
  // not kept). ("pFormAttrListCont != NULL", "pspIInfoNode != NULL")
  static HRESULT AttrValsDlgToInfoNode(KDNFormAttrListCont* pFormAttrListCont, KDNIInfoNode_var* pspIInfoNode);
  // Puts the node's values back into the form's fields of mode "update" and
  // their widgets; fields the node does not hold keep their values.
  // ("spIInfoNode", "pFormAttrListCont != NULL")
  static HRESULT AttrValsInfoNodeToDlg(const KDNIInfoNode_var& spIInfoNode, KDNFormAttrListCont* pFormAttrListCont);

  // ==== identifying attributes (KDNDialogUtilIdentifying.cpp) ====

  // Whether the form describes the same object as the PDM node: each
  // single-value field of the form (read from its widget) whose name is one
  // of the session's identifying attributes ("IdentifyingAttributes2D" for
  // a drawing's file node, "IdentifyingAttributes" for every other node) is
  // compared, exactly, with the node's value as shown (data-source display
  // text); a difference sets *pbIdentifyingAttrsAreEqual false, which the
  // caller sets true before. Value sets and name-value lists are not
  // compared. An identifying attribute of the form that the node does not
  // have fails the comparison ("spINodeAttributes->GetStringAttributeValue").
  // ("pFormAttrListCont != NULL", "spIPdmObjNode",
  // "pbIdentifyingAttrsAreEqual != NULL")
  static HRESULT CompareIdentifyingAttributes(KDNFormAttrListCont* pFormAttrListCont,
                                              const KDNIPdmObjNode_var& spIPdmObjNode,
                                              unsigned char* pbIdentifyingAttrsAreEqual);

  // ==== dates (KDNDialogUtilDates.cpp) ====

  // Reads the date typed into the field's editor. An empty text or "*" is
  // stored unchecked; otherwise the text must have the schema's date format
  // (three parts, digits only, each of its length, the separator between)
  // and be a date of the Gregorian calendar, else the user is told and
  // *pbRequiredAttrsFilled cleared, the field's value kept. A schema whose
  // date format has not three parts fails the read.
  static HRESULT GetDateEditorAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                        unsigned char* pbRequiredAttrsFilled);
  // The display text of the format's first iValueCount parts (e.g.
  // "YYYY-MM-DD") and the total length: the parts' lengths plus twice the
  // separator's length.
  static HRESULT GetDateFormatLengthAndDisplay(int iValueCount, const KDNSchemaDateFormat* pSchemaDateFormat,
                                               int* piTotalLength, CATUnicodeString* pusDisplay);
  // Splits usDate at the separator and checks each part against the format
  // (length, digits), then the calendar (ValidateDate). A text of another
  // shape is a plain failure; a wrong calendar date clears *pbIsValid.
  static HRESULT CheckDate(int iValueCount, const KDNSchemaDateFormat* pSchemaDateFormat,
                           const CATUnicodeString& usDate, int iTotalLength, const CATUnicodeString& usSeparator,
                           unsigned char* pbIsValid);
  // Month 1-12, year from 1, day within the month (Gregorian leap years);
  // a wrong part is told to the user and clears *pbIsValid. Always S_OK.
  static HRESULT ValidateDate(int iYear, int iMonth, int iDay, unsigned char* pbIsValid);

  // ==== the password (KDNDialogUtilPassword.cpp) ====

  // The input callback of the login's password editor: the buffer becomes
  // the editor's whole text after the user's change (the editor itself shows
  // one "*" per character). Returns 0.
  static int PasswordInputCallback(const CATUnicodeString& usText, void* pClientData);
  // The password as the login sends it, by the schema's password encryption:
  // "WinAuth" nothing, "MD5" the digest (32 lowercase hexadecimal digits of
  // the MD5 of the UTF-8 bytes), anything else the password itself. A given
  // *pusPassword replaces the buffer first. An empty buffer gives "" without
  // reading the schema.
  static HRESULT GetPwdStr(CATUnicodeString* pusStr, const CATUnicodeString* pusPassword = NULL);
  // Empties the buffer. Always S_OK.
  static HRESULT ClearPwdStr();

  // ==== PDM nodes in lists (KDNDialogUtilNodes.cpp) ====

  // Adds one row per rep node to the multi-column list: column 0 the node's
  // 16x16 icon and (unless the schema turns them off) its display string,
  // column j the node's attribute ColumnAttrNames[j] ("---" when missing or
  // empty). A CATIA file node shows its file name under "filename" and under
  // "modified", with a table of the exchange folder's files (file name ->
  // modification time in seconds), whether its copy there is unchanged since
  // the PDM's last update; each file shown is taken out of the table. Then
  // one row per file left in the table. The rows added stay on a failure.
  static HRESULT FillListWithRepNodeData(const CATListValCATBaseUnknown_var& RepNodes,
                                         const CATListValCATUnicodeString& ColumnAttrNames,
                                         CATHashTabKDNHashTableStringValue* pLocalFileHt,
                                         CATDlgMultiList* pDlgMultiList);

  // ==== the corresponding-part combo (KDNDialogElementContainer.cpp) ====

  // Traces the widget's command path and the message when the widget is the
  // combo the setting "CorrespondingPartWidgetName" names.
  static void LogDlgComboIfCorrespondingPart(const CATCommand* pWidget, const CATUnicodeString& usMessage);

 private:
  friend class KDNDialogUtilTestAccess;
  KDNDialogUtil() = delete;

  static CATListValCATUnicodeString s_EditableAttributeNames;
  static CATUnicodeString s_usPasswordBuffer;
};

#endif
