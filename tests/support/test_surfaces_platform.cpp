// SPDX-FileCopyrightText: 2026 The Zuvar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Built in: the plugin's entry is the test's own, which imports it.
#define QT_STATICPLUGIN
#include "test_surfaces_platform.h"

#include <QImage>
#include <QPainter>
#include <QWindow>
#include <QtPlugin>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformintegrationfactory_p.h>
#include <qpa/qplatformintegrationplugin.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
const QString name = QStringLiteral("zuvar-test-surfaces");
bool givingAlpha = false;
} // namespace

bool TestSurfacesGiveAlpha() { return givingAlpha; }

namespace {
// Makes a shown window the active one, as a window manager would; Qt 6.7
// renamed the call (Debian 12 has Qt 6.4, Debian 13 Qt 6.8).
void Activate(QWindow* window) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QWindowSystemInterface::handleFocusWindowChanged(window, Qt::ActiveWindowFocusReason);
#else
    QWindowSystemInterface::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
#endif
}
} // namespace

// A window that is where it is asked to be, shown at once.
class TestSurfacesWindow : public QPlatformWindow {
public:
    TestSurfacesWindow(QWindow* window, bool givesAlpha)
        : QPlatformWindow(window), givesAlpha_(givesAlpha) {}

    QSurfaceFormat format() const override {
        QSurfaceFormat format = window()->requestedFormat();
        if (givesAlpha_)
            format.setAlphaBufferSize(8);
        return format;
    }
    void setGeometry(const QRect& rect) override {
        QPlatformWindow::setGeometry(rect);
        if (visible_)
            Show();
    }
    void setVisible(bool visible) override {
        visible_ = visible;
        if (visible) {
            Activate(window());
            Show();
        } else {
            QWindowSystemInterface::handleExposeEvent(window(), QRegion());
        }
    }
    void requestActivateWindow() override {
        if (visible_)
            Activate(window());
    }

private:
    void Show() {
        QWindowSystemInterface::handleGeometryChange(window(), geometry());
        QWindowSystemInterface::handleExposeEvent(window(), QRect(QPoint(), geometry().size()));
    }
    const bool givesAlpha_;
    bool visible_ = false;
};

// A surface laid over the same memory at every size, blank at each new one;
// in the window's format, cleared to transparent before each repaint where
// that has an alpha channel.
class TestSurfacesBackingStore : public QPlatformBackingStore {
public:
    using QPlatformBackingStore::QPlatformBackingStore;

    QPaintDevice* paintDevice() override { return &image_; }
    QImage toImage() const override { return image_; }
    void flush(QWindow*, const QRegion&, const QPoint&) override {}
    void resize(const QSize& size, const QRegion&) override {
        if (size == image_.size())
            return;
        const auto bytes = static_cast<std::size_t>(size.width()) * 4 * size.height();
        // Room for the screen's pixels from the start, so that the memory
        // stays where it is for any window that fits the screen.
        const QSize screen = window()->screen()->handle()->geometry().size();
        if (memory_.empty())
            memory_.resize(static_cast<std::size_t>(screen.width()) * 4 * screen.height());
        if (memory_.size() < bytes)
            memory_.resize(bytes);
        std::fill_n(memory_.begin(), bytes, uchar(0));
        image_ = QImage(memory_.data(), size.width(), size.height(), size.width() * 4,
                        window()->format().hasAlpha() ? QImage::Format_ARGB32_Premultiplied
                                                      : QImage::Format_RGB32);
    }
    void beginPaint(const QRegion& region) override {
        if (!image_.hasAlphaChannel())
            return;
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& rect : region)
            painter.fillRect(rect, Qt::transparent);
    }

private:
    std::vector<uchar> memory_;
    QImage image_;
};

// The offscreen platform with the windows and surfaces above.
class TestSurfacesIntegration : public QPlatformIntegration {
public:
    TestSurfacesIntegration(std::unique_ptr<QPlatformIntegration> offscreen, bool givesAlpha)
        : offscreen_(std::move(offscreen)), givesAlpha_(givesAlpha) {}

    void initialize() override { offscreen_->initialize(); }
    bool hasCapability(Capability capability) const override {
        return offscreen_->hasCapability(capability);
    }
    QPlatformWindow* createPlatformWindow(QWindow* window) const override {
        return new TestSurfacesWindow(window, givesAlpha_);
    }
    QPlatformBackingStore* createPlatformBackingStore(QWindow* window) const override {
        return new TestSurfacesBackingStore(window);
    }
    QAbstractEventDispatcher* createEventDispatcher() const override {
        return offscreen_->createEventDispatcher();
    }
    QPlatformFontDatabase* fontDatabase() const override { return offscreen_->fontDatabase(); }
    QPlatformInputContext* inputContext() const override { return offscreen_->inputContext(); }
    QPlatformServices* services() const override { return offscreen_->services(); }
    QPlatformNativeInterface* nativeInterface() const override {
        return offscreen_->nativeInterface();
    }
    QStringList themeNames() const override { return offscreen_->themeNames(); }
    QPlatformTheme* createPlatformTheme(const QString& theme) const override {
        return offscreen_->createPlatformTheme(theme);
    }

private:
    const std::unique_ptr<QPlatformIntegration> offscreen_;
    const bool givesAlpha_;
};

class TestSurfacesPlugin : public QPlatformIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformIntegrationFactoryInterface_iid FILE
                      "test_surfaces_platform.json")

public:
    QPlatformIntegration* create(const QString& key, const QStringList& options, int& argc,
                                 char** argv) override {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            return nullptr;
        QStringList offscreenOptions = options;
        const bool givesAlpha = offscreenOptions.removeAll(QStringLiteral("alpha")) > 0;
        std::unique_ptr<QPlatformIntegration> offscreen(QPlatformIntegrationFactory::create(
            QStringLiteral("offscreen"), offscreenOptions, argc, argv));
        if (!offscreen)
            return nullptr;
        givingAlpha = givesAlpha;
        return new TestSurfacesIntegration(std::move(offscreen), givesAlpha);
    }
};

#include "test_surfaces_platform.moc"

// Linked in, the platform is there for Qt to find.
Q_IMPORT_PLUGIN(TestSurfacesPlugin)
