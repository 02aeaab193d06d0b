#include "vault/Vault.h"
#include "widgets/ShapedWindow.h"
#include <QWidget>
