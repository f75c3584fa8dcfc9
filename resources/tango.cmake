# Tool-bar icons taken from the installed public-domain icon theme (Debian package
# tango-icon-theme) when the build is configured: copied into the build directory and
# listed in a generated resource file, so that the repository holds none of them.
# Our own drawings (tools/makeicons.py) are listed in resources/resources.qrc.
set(VX_TANGO_DIR "/usr/share/icons/Tango/24x24" CACHE PATH "The icon theme's 24 x 24 icons")

# Resource name, then the theme's icon.
set(VX_TANGO_ICONS
    open.png         actions/document-open.png
    save.png         actions/document-save.png
    new.png          actions/document-new.png
    quit.png         actions/system-log-out.png
    settings.png     categories/preferences-system.png
    gconfeditor.png  categories/applications-system.png
    Ethernet.png     devices/network-wired.png
    qustion.png      apps/help-browser.png
    refresh.png      actions/view-refresh.png
    editing.png      apps/accessories-text-editor.png
    error.png        status/dialog-error.png
    arhivprt.png     actions/document-print.png
    timemdpi.png     actions/appointment-new.png
    Constant.png     apps/utilities-system-monitor.png)

set(VX_TANGO_OUT ${CMAKE_BINARY_DIR}/tango)
set(VX_TANGO_QRC_TEXT "<RCC>\n    <qresource prefix=\"/images\">\n")
list(LENGTH VX_TANGO_ICONS vx_count)
math(EXPR vx_last "${vx_count} - 1")
foreach(i RANGE 0 ${vx_last} 2)
    math(EXPR j "${i} + 1")
    list(GET VX_TANGO_ICONS ${i} vx_name)
    list(GET VX_TANGO_ICONS ${j} vx_icon)
    if(NOT EXISTS ${VX_TANGO_DIR}/${vx_icon})
        message(FATAL_ERROR "Icon ${VX_TANGO_DIR}/${vx_icon} not found: install tango-icon-theme")
    endif()
    configure_file(${VX_TANGO_DIR}/${vx_icon} ${VX_TANGO_OUT}/${vx_name} COPYONLY)
    string(APPEND VX_TANGO_QRC_TEXT "        <file>${vx_name}</file>\n")
endforeach()
string(APPEND VX_TANGO_QRC_TEXT "    </qresource>\n</RCC>\n")

# Written through configure_file so that an unchanged list does not rebuild the resources.
file(WRITE ${VX_TANGO_OUT}/tango.qrc.in "${VX_TANGO_QRC_TEXT}")
configure_file(${VX_TANGO_OUT}/tango.qrc.in ${VX_TANGO_OUT}/tango.qrc COPYONLY)
set_source_files_properties(${VX_TANGO_OUT}/tango.qrc PROPERTIES SKIP_AUTORCC ON)
qt5_add_resources(VX_TANGO_RCC ${VX_TANGO_OUT}/tango.qrc OPTIONS -name tango)
