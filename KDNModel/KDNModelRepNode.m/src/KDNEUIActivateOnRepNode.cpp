// The UI activation of a tree node (see the header).

#include "KDNEUIActivateOnRepNode.h"

CATImplementClass(KDNEUIActivateOnRepNode, DataExtension, CATExtIUIActivate, KDNRepNode);
CATImplementBOA(CATIUIActivate, KDNEUIActivateOnRepNode);

KDNEUIActivateOnRepNode::KDNEUIActivateOnRepNode() : m_Workshop("KDNPdmWks"), m_HeaderId("CATAfrSelectHdr") {}

KDNEUIActivateOnRepNode::~KDNEUIActivateOnRepNode() {}

const CATString& KDNEUIActivateOnRepNode::GetWorkshop() { return m_Workshop; }

const CATString& KDNEUIActivateOnRepNode::GetHeaderId() { return m_HeaderId; }
