// SPDX-License-Identifier: MIT
// The document: the order of dialogs and file commands around the process-wide project.
#ifndef SORVAN_MODEL_CQUORLINDOC_H
#define SORVAN_MODEL_CQUORLINDOC_H

#include "app/framework/document.h"

namespace sorvan {

class CQuorlinDoc : public CDocument {
    Q_OBJECT
public:
    explicit CQuorlinDoc(QObject* parent = nullptr);
};

}  // namespace sorvan

#endif
