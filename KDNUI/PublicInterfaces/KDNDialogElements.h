#ifndef KDNDialogElements_h
#define KDNDialogElements_h
// One query class of the query dialog: its widgets (form, result and link
// frames, the result list's context menu), the tree nodes its result lines
// show (node i+1 belongs to line i) and its sorting. A plain record made by
// KDNQueryDialog::BuildQueryDialogWidgets and deleted by the dialog; the
// widgets belong to the dialog's tree, the record only points to them.

#include "CATListValCATBaseUnknown_var.h"
#include "CATRawCollint.h"
#include "CATUnicodeString.h"

class CATDlgContextualMenu;
class CATDlgFrame;

class KDNDialogElements {
 public:
  // Frame named after the class under "OuterResultFrame"; child 1 (the
  // toolkit counts from 1) is the result list "AttributeList".
  CATDlgFrame* m__ResultFrame = nullptr;
  // Frame under "OuterLinkFrame": the load-with-links, load-with-drawing and
  // show-CATIA-drawings check buttons, in this order.
  CATDlgFrame* m__LinkFrame = nullptr;
  // Frame under "OuterFormAttrListContFrame"; its first child is the class's
  // search form (KDNFormAttrListCont).
  CATDlgFrame* m__pFormAttrListContFrame = nullptr;
  CATListValCATBaseUnknown_var m__ListOfRepNodes;
  // The class queried: the internal class name, or the value of the form
  // field tagged "PdmClassAttr" when that is set.
  CATUnicodeString m__ClassName;
  // The column the results are sorted by (attribute j in column j), and one
  // direction flag per attribute column (from 1).
  int m__SortColumn = 0;
  CATRawCollint m__ListOfColumnSortFlags;
  // The result list's context menu; null when it has none.
  CATDlgContextualMenu* m__pContextMenu = nullptr;
};

#endif
