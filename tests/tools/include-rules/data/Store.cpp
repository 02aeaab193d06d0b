#include <QWidget>
#include "editor/RecordEditor.h"
#include "data/Schema.h"
