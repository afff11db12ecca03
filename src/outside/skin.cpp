#include "outside/skin.h"

#include "outside/seam.h"
#include "startup/firstframe.h"

#include <QFile>
#include <QPointer>
#include <QWidget>

// The skins are compiled into the core library, which is static: nothing refers to its
// resource data, so the linker would leave it out unless it is registered by hand.
static void registerStoredSkins()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(lexivo);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// Skins live in the resources as ":/skins/<name>.qss"; a name without a skin gives none.
QString storedSkin(const QString &name)
{
    registerStoredSkins();
    QFile file(QStringLiteral(":/skins/") + name.toLower() + QStringLiteral(".qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

class StyleSheetSkin final : public Skin {
public:
    void skinWindow(QWidget *window) override
    {
        if (window)
            window->setStyleSheet(storedSkin(QStringLiteral("window")));
    }
    void skinAsElement(QWidget *control, const QString &element) override
    {
        if (!control)
            return;
        // The controls skinned one by one, the start window's buttons, wait out of sight while
        // its first frame is drawn: setting up their style sheets can wait until it is out.
        AfterFirstFrame([control = QPointer<QWidget>(control), element] {
            if (control)
                control->setStyleSheet(storedSkin(element));
        });
    }
};

} // namespace

Skin &Skin::real()
{
    static StyleSheetSkin skin;
    return skin;
}

void SkinWindow(QWidget *window)
{
    Seam<Skin>::get().skinWindow(window);
}

void SkinAsElement(QWidget *control, const QString &element)
{
    Seam<Skin>::get().skinAsElement(control, element);
}
