#pragma once

#include "tests/support/UsuarioTela.h"

#include <QtGlobal>

#include <gtest/gtest.h>

// A fixture whose tests run at a real X display with a window manager only (the suites
// named ...TelaReal): elsewhere they are skipped, unless the display was promised
// (scripts/test gives one and says so with BRIVON_TELA_REAL), where its absence is a failure.
template <class Base> class NaTelaReal : public Base {
protected:
    void SetUp() override
    {
        if (!UsuarioTela::telaReal()) {
            const char *const motivo = "the test runs at a real X display with a window manager";
            if (qEnvironmentVariableIsSet("BRIVON_TELA_REAL"))
                FAIL() << motivo << " (BRIVON_TELA_REAL promised one)";
            GTEST_SKIP() << motivo;
        }
        Base::SetUp();
    }
};
