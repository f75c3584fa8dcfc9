<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>MainWindow</name>
    <message>
        <source>not read</source>
        <translation>не прочитано</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The configuration read back from the device differs from the one written in these keys:</source>
        <translation>Конфигурация, прочитанная из прибора, отличается от записанной по этим ключам:</translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Проверка не пройдена</translation>
    </message>
    <message>
        <source>Verification of the configuration record failed: the device holds other values</source>
        <translation>Проверка записи конфигурации не пройдена: в приборе другие значения</translation>
    </message>
    <message>
        <source>The template could not be read: %1</source>
        <translation>Не удалось прочитать шаблон: %1</translation>
    </message>
    <message>
        <source>The template could not be read (%2): %1</source>
        <translation>Не удалось прочитать шаблон (%2): %1</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>Запись не удалась</translation>
    </message>
    <message>
        <source>Write not verified</source>
        <translation>Запись не проверена</translation>
    </message>
    <message>
        <source>The commands that put the new configuration into operation are not sent.</source>
        <translation>Команды ввода новой конфигурации в работу не отправлены.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The save waits for another program to let go of the file %1</source>
        <translation>Сохранение ждёт, пока другая программа освободит файл %1</translation>
    </message>
    <message>
        <source>The read waits for another program to let go of the file %1</source>
        <translation>Чтение ждёт, пока другая программа освободит файл %1</translation>
    </message>
    <message>
        <source>Failed to save the configuration file (%1)</source>
        <translation>Не удалось сохранить файл конфигурации (%1)</translation>
    </message>
    <message>
        <source>Configuration file reading error (%1)</source>
        <translation>Ошибка чтения файла конфигурации (%1)</translation>
    </message>
</context>
<context>
    <name>naV3</name>
    <message>
        <source>kPa</source>
        <translation>КПа</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>Om</source>
        <translation>Ом</translation>
    </message>
    <message>
        <source>kJ</source>
        <translation>КДж</translation>
    </message>
    <message>
        <source>kJ/kg</source>
        <translation>кДж/кг</translation>
    </message>
    <message>
        <source>kg/h</source>
        <translation>кг/час</translation>
    </message>
    <message>
        <source>kg/m3</source>
        <translation>кг/м3</translation>
    </message>
    <message>
        <source>m3/h</source>
        <translation>м3/час</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>мА</translation>
    </message>
    <message>
        <source>sm</source>
        <translation>см</translation>
    </message>
</context>
<context>
    <name>Vorna3Device</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Pressure outside for this calculation method</source>
        <translation>Давление вне диапазона данного метода расчёта</translation>
    </message>
    <message>
        <source>Temperature outside for this calculation method</source>
        <translation>Температура вне диапазона данного метода расчёта</translation>
    </message>
    <message>
        <source>Humidity outside for this calculation method</source>
        <translation>Влажность вне диапазона данного метода расчёта</translation>
    </message>
    <message>
        <source>Dryness outside for this calculation method</source>
        <translation>Степень сухости вне диапазона данного метода расчёта</translation>
    </message>
    <message>
        <source>Density outside for this calculation method</source>
        <translation>Плотность вне диапазона данного метода расчёта</translation>
    </message>
    <message>
        <source>Сomposition of the gas (mixture) outside for this calculation method</source>
        <translation>Состав газа (смеси) вне диапазона данного метода расчёта</translation>
    </message>
    <message>
        <source>Environment state error</source>
        <translation>Ошибка состояния среды</translation>
    </message>
    <message>
        <source>Environment calculation error</source>
        <translation>Ошибка расчёта параметров среды</translation>
    </message>
    <message>
        <source>Unknown environment</source>
        <translation>Неизвестная среда</translation>
    </message>
    <message>
        <source>Other errors in the calculation of environmental parameters</source>
        <translation>Прочие ошибки расчёта параметров среды</translation>
    </message>
    <message>
        <source>No convergence when calculating environment parameters</source>
        <translation>Нет сходимости при расчёте параметров среды</translation>
    </message>
    <message>
        <source>Level out of range</source>
        <translation>Уровень вне диапазона</translation>
    </message>
    <message>
        <source>Steam turned into saturated</source>
        <translation>Пар перешёл в насыщенный</translation>
    </message>
    <message>
        <source>Temperature out of range</source>
        <translation>Температура вне диапазона</translation>
    </message>
    <message>
        <source>Pressure out of range</source>
        <translation>Давление вне диапазона</translation>
    </message>
    <message>
        <source>Consumption out of range</source>
        <translation>Расход вне диапазона</translation>
    </message>
    <message>
        <source>Water passes to steam on a constriction device.</source>
        <translation>Вода переходит в пар на сужающем устройстве.</translation>
    </message>
    <message>
        <source>Pressure drop out of range</source>
        <translation>Перепад давления вне диапазона</translation>
    </message>
    <message>
        <source>The ratio of pressure drop to pressure is outside the calculation method</source>
        <translation>Отношение перепада давления к давлению вне диапазона метода расчёта</translation>
    </message>
    <message>
        <source>Invalid Reynolds number value</source>
        <translation>Недопустимое значение числа Рейнольдса</translation>
    </message>
    <message>
        <source>There is no convergence of consumption calculation</source>
        <translation>Нет сходимости расчёта расхода</translation>
    </message>
    <message>
        <source>Level below range minimum</source>
        <translation>Уровень ниже минимума диапазона</translation>
    </message>
    <message>
        <source>Medium temperature is less than the minimum range</source>
        <translation>Температура среды ниже минимума диапазона</translation>
    </message>
    <message>
        <source>Medium pressure less than range minimum</source>
        <translation>Давление среды ниже минимума диапазона</translation>
    </message>
    <message>
        <source>Volume flow or differential pressure is less than the minimum range</source>
        <translation>Объёмный расход или перепад давления ниже минимума диапазона</translation>
    </message>
    <message>
        <source>Diagnosed sensor break</source>
        <translation>Диагностирован обрыв датчика</translation>
    </message>
    <message>
        <source>Clock not set</source>
        <translation>Часы не установлены</translation>
    </message>
    <message>
        <source>Noise threshold exceeded</source>
        <translation>Превышен порог шума</translation>
    </message>
    <message>
        <source>Quartz watch error</source>
        <translation>Ошибка кварца часов</translation>
    </message>
    <message>
        <source>First start</source>
        <translation>Первый запуск</translation>
    </message>
    <message>
        <source>Device restart</source>
        <translation>Перезапуск прибора</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Ошибка связи</translation>
    </message>
    <message>
        <source>Base quartz error</source>
        <translation>Ошибка базового кварца</translation>
    </message>
    <message>
        <source>ADC malfunction</source>
        <translation>Неисправность АЦП</translation>
    </message>
    <message>
        <source>Hardware error</source>
        <translation>Аппаратная ошибка</translation>
    </message>
    <message>
        <source>ADC error</source>
        <translation>Ошибка АЦП</translation>
    </message>
    <message>
        <source>Failed to read channel configuration</source>
        <translation>Не удалось прочитать конфигурацию каналов</translation>
    </message>
    <message>
        <source>Error reading channel configuration</source>
        <translation>Ошибка чтения конфигурации каналов</translation>
    </message>
    <message>
        <source>Error reading channel values</source>
        <translation>Ошибка чтения значений каналов</translation>
    </message>
    <message>
        <source>Failed to read archive pointers</source>
        <translation>Не удалось прочитать указатели архивов</translation>
    </message>
    <message>
        <source>Error reading archive pointers</source>
        <translation>Ошибка чтения указателей архивов</translation>
    </message>
    <message>
        <source>Failed to read serial ports</source>
        <translation>Не удалось прочитать настройки последовательных портов</translation>
    </message>
    <message>
        <source>Error reading serial ports</source>
        <translation>Ошибка чтения настроек последовательных портов</translation>
    </message>
    <message>
        <source>Failed to read system settings</source>
        <translation>Не удалось прочитать системные настройки</translation>
    </message>
    <message>
        <source>Error reading system settings</source>
        <translation>Ошибка чтения системных настроек</translation>
    </message>
    <message>
        <source>Failed to read accumulators</source>
        <translation>Не удалось прочитать накопители</translation>
    </message>
    <message>
        <source>Error reading accumulators</source>
        <translation>Ошибка чтения накопителей</translation>
    </message>
    <message>
        <source>Error reading calibration value</source>
        <translation>Ошибка чтения калибровочного значения</translation>
    </message>
    <message>
        <source>Verify proper device configuration</source>
        <translation>Проверьте правильность конфигурации прибора</translation>
    </message>
    <message>
        <source>Network address configuration error</source>
        <translation>Ошибка настройки сетевого адреса</translation>
    </message>
    <message>
        <source>Check cutoff value</source>
        <translation>Проверьте значение отсечки</translation>
    </message>
    <message>
        <source>Check sensor breakage value</source>
        <translation>Проверьте значение обрыва датчика</translation>
    </message>
    <message>
        <source>Nonexistent channel</source>
        <translation>Несуществующий канал</translation>
    </message>
    <message>
        <source>Check that the primary channel matches the measurement input</source>
        <translation>Проверьте соответствие первичного канала измерительному входу</translation>
    </message>
    <message>
        <source>Check sensor minimum</source>
        <translation>Проверьте минимум датчика</translation>
    </message>
    <message>
        <source>Check sensor maximum</source>
        <translation>Проверьте максимум датчика</translation>
    </message>
    <message>
        <source>Check R0 thermal resistance</source>
        <translation>Проверьте R0 термосопротивления</translation>
    </message>
    <message>
        <source>Error link to temperature channel</source>
        <translation>Ошибка ссылки на канал температуры</translation>
    </message>
    <message>
        <source>Error link to pressure channel</source>
        <translation>Ошибка ссылки на канал давления</translation>
    </message>
    <message>
        <source>Error link to atmospheric pressure channel</source>
        <translation>Ошибка ссылки на канал атмосферного давления</translation>
    </message>
    <message>
        <source>Error link to humidity channel</source>
        <translation>Ошибка ссылки на канал влажности</translation>
    </message>
    <message>
        <source>Error link to specific heat channel</source>
        <translation>Ошибка ссылки на канал удельной теплоты</translation>
    </message>
    <message>
        <source>Error link to density channel</source>
        <translation>Ошибка ссылки на канал плотности</translation>
    </message>
    <message>
        <source>Error link to concentration channel</source>
        <translation>Ошибка ссылки на канал концентрации</translation>
    </message>
    <message>
        <source>Error link to consumption channel</source>
        <translation>Ошибка ссылки на канал расхода</translation>
    </message>
    <message>
        <source>Pipeline diameter outside the calculation method</source>
        <translation>Диаметр трубопровода вне диапазона метода расчёта</translation>
    </message>
    <message>
        <source>The diameter of the restriction device outside the method of calculation</source>
        <translation>Диаметр сужающего устройства вне диапазона метода расчёта</translation>
    </message>
    <message>
        <source>Mismatch of minimum and maximum values</source>
        <translation>Несоответствие минимального и максимального значений</translation>
    </message>
    <message>
        <source>The flow through the main flow channel is less than the flow through the additional flow channel</source>
        <translation>Расход по основному каналу расхода меньше расхода по дополнительному каналу расхода</translation>
    </message>
    <message>
        <source>Measuring input already in use</source>
        <translation>Измерительный вход уже используется</translation>
    </message>
    <message>
        <source>Check that the type primary channel matches the measurement input</source>
        <translation>Проверьте соответствие типа первичного канала измерительному входу</translation>
    </message>
    <message>
        <source>Impulse tube height too large</source>
        <translation>Слишком большая высота импульсной трубки</translation>
    </message>
    <message>
        <source>Error link to heat loss channel</source>
        <translation>Ошибка ссылки на канал тепловых потерь</translation>
    </message>
    <message>
        <source>Mismatch node type and environment type</source>
        <translation>Несоответствие типа узла и типа среды</translation>
    </message>
    <message>
        <source>Selected serial port is not Modbus Master</source>
        <translation>Выбранный последовательный порт не является Modbus Master</translation>
    </message>
    <message>
        <source>No channels</source>
        <translation>Нет каналов</translation>
    </message>
    <message>
        <source>Roughness value outside the calculation method</source>
        <translation>Значение шероховатости вне диапазона метода расчёта</translation>
    </message>
    <message>
        <source>The same measurement input is configured as a frequency and pulse input</source>
        <translation>Один и тот же измерительный вход настроен как частотный и импульсный</translation>
    </message>
    <message>
        <source>Check the correct selection of the primary channel pressure of the cold source</source>
        <translation>Проверьте правильность выбора первичного канала давления холодного источника</translation>
    </message>
    <message>
        <source>Check the correct selection of the primary channel temperature of the cold source</source>
        <translation>Проверьте правильность выбора первичного канала температуры холодного источника</translation>
    </message>
    <message>
        <source>Formula syntax error</source>
        <translation>Синтаксическая ошибка формулы</translation>
    </message>
    <message>
        <source>Formula syntax error. Wrong number</source>
        <translation>Синтаксическая ошибка формулы. Неверное число</translation>
    </message>
    <message>
        <source>Formula syntax error. Unpaired brackets</source>
        <translation>Синтаксическая ошибка формулы. Непарные скобки</translation>
    </message>
    <message>
        <source>Very long formula</source>
        <translation>Слишком длинная формула</translation>
    </message>
    <message>
        <source>Formula syntax error. Invalid channel number</source>
        <translation>Синтаксическая ошибка формулы. Недопустимый номер канала</translation>
    </message>
    <message>
        <source>Invalid pressure value negotiated</source>
        <translation>Недопустимое договорное значение давления</translation>
    </message>
    <message>
        <source>Invalid temperature value negotiated</source>
        <translation>Недопустимое договорное значение температуры</translation>
    </message>
    <message>
        <source>Invalid environment values</source>
        <translation>Недопустимые значения параметров среды</translation>
    </message>
    <message>
        <source>Formula syntax error. Error in comparison operation</source>
        <translation>Синтаксическая ошибка формулы. Ошибка в операции сравнения</translation>
    </message>
    <message>
        <source>The ratio of the hole area of the restriction device to the area of the pipeline outside the measurement method</source>
        <translation>Отношение площади отверстия сужающего устройства к площади трубопровода вне диапазона метода измерения</translation>
    </message>
    <message>
        <source>Error link to level channel</source>
        <translation>Ошибка ссылки на канал уровня</translation>
    </message>
    <message>
        <source>Invalid link to main component channel</source>
        <translation>Недопустимая ссылка на канал основного компонента</translation>
    </message>
    <message>
        <source>Error link to internal channel alarm</source>
        <translation>Ошибка ссылки на внутренний канал сигнализации</translation>
    </message>
    <message>
        <source>Link to non-existent channel</source>
        <translation>Ссылка на несуществующий канал</translation>
    </message>
    <message>
        <source>The flow through the additional channel 1 is less than the flow through the additional channel 2</source>
        <translation>Расход по дополнительному каналу 1 меньше расхода по дополнительному каналу 2</translation>
    </message>
    <message>
        <source>Incorrect aperture dimensions</source>
        <translation>Неверные размеры диафрагмы</translation>
    </message>
    <message>
        <source>Raw Consumption Calculation Method</source>
        <translation>Необработанный метод расчёта расхода</translation>
    </message>
    <message>
        <source>Grouped nodes more than one</source>
        <translation>Сгруппированных узлов больше одного</translation>
    </message>
    <message>
        <source>No highways</source>
        <translation>Нет трубопроводов</translation>
    </message>
    <message>
        <source>Initialization of archive pointers</source>
        <translation>Инициализация указателей архивов</translation>
    </message>
    <message>
        <source>Initialization of accumulators</source>
        <translation>Инициализация накопителей</translation>
    </message>
    <message>
        <source>Undefined calculator configuration error</source>
        <translation>Неопределённая ошибка конфигурации вычислителя</translation>
    </message>
    <message>
        <source>No multicast node</source>
        <translation>Нет группового узла</translation>
    </message>
    <message>
        <source>An error occurred while calculating the cold source enthalpy</source>
        <translation>Ошибка при расчёте энтальпии холодного источника</translation>
    </message>
    <message>
        <source>An error occurred in the pipeline calculation</source>
        <translation>Ошибка в расчёте трубопровода</translation>
    </message>
    <message>
        <source>The temperature difference between the supply and return pipes is less than the permissible value</source>
        <translation>Разность температур подающего и обратного трубопроводов меньше допустимого значения</translation>
    </message>
    <message>
        <source>No coolant</source>
        <translation>Нет теплоносителя</translation>
    </message>
    <message>
        <source>Coolant reverse</source>
        <translation>Реверс теплоносителя</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Primary channel</source>
        <translation>Первичный канал</translation>
    </message>
    <message>
        <source>Pipeline</source>
        <translation>Трубопровод</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Control channel</source>
        <translation>Канал управления</translation>
    </message>
    <message>
        <source>Network ports</source>
        <translation>Сетевые порты</translation>
    </message>
    <message>
        <source>System settings</source>
        <translation>Системные настройки</translation>
    </message>
    <message>
        <source>User area</source>
        <translation>Пользовательская область</translation>
    </message>
    <message>
        <source>(begin) </source>
        <translation>(начало) </translation>
    </message>
    <message>
        <source>(end) </source>
        <translation>(конец) </translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>(Power On)</source>
        <translation>(Включение питания)</translation>
    </message>
    <message>
        <source>(Power Off)</source>
        <translation>(Отключение питания)</translation>
    </message>
    <message>
        <source>Changed value with</source>
        <translation>Изменено значение с</translation>
    </message>
    <message>
        <source>on value</source>
        <translation>на значение</translation>
    </message>
    <message>
        <source>Began recording archives</source>
        <translation>Начата запись архивов</translation>
    </message>
    <message>
        <source>Enter 'configuration' mode</source>
        <translation>Вход в режим 'конфигурация'</translation>
    </message>
    <message>
        <source>Entered 'operation' mode</source>
        <translation>Вход в режим 'работа'</translation>
    </message>
    <message>
        <source>PrC</source>
        <translation>ПК</translation>
    </message>
    <message>
        <source>Pl</source>
        <translation>Тр</translation>
    </message>
    <message>
        <source>St</source>
        <translation>Уз</translation>
    </message>
</context>
<context>
    <name>Vorna3Device</name>
    <message>
        <source>Edit channel</source>
        <translation>Редактировать канал</translation>
    </message>
    <message>
        <source>Delete channel</source>
        <translation>Удалить канал</translation>
    </message>
    <message>
        <source>Insert channel</source>
        <translation>Вставить канал</translation>
    </message>
    <message>
        <source>Withdraw from service</source>
        <translation>Вывести из работы</translation>
    </message>
    <message>
        <source>To put on service</source>
        <translation>Ввести в работу</translation>
    </message>
</context>
<context>
    <name>Vorna3Device</name>
    <message>
        <source>Humidity</source>
        <translation>Влажность</translation>
    </message>
    <message>
        <source>r_nom</source>
        <translation>r_ном</translation>
    </message>
    <message>
        <source>Wсгор</source>
        <translation>Wсгор</translation>
    </message>
    <message>
        <source>Conc %1</source>
        <translation>Конц %1</translation>
    </message>
    <message>
        <source>Density %1</source>
        <translation>Плотность %1</translation>
    </message>
    <message>
        <source>Level.%1</source>
        <translation>Уровень.%1</translation>
    </message>
    <message>
        <source>Pressure %1</source>
        <translation>Давление %1</translation>
    </message>
    <message>
        <source>Consump.%1</source>
        <translation>Расход.%1</translation>
    </message>
    <message>
        <source>Temperat.%1</source>
        <translation>Темпер.%1</translation>
    </message>
    <message>
        <source>Press.cs %1</source>
        <translation>Давл.хи %1</translation>
    </message>
    <message>
        <source>Temp.cs %1</source>
        <translation>Темп.хи %1</translation>
    </message>
    <message>
        <source>Innings</source>
        <translation>Подача</translation>
    </message>
    <message>
        <source>Innings ex</source>
        <translation>Подача доп</translation>
    </message>
    <message>
        <source>The return</source>
        <translation>Обратка</translation>
    </message>
    <message>
        <source>The return ex</source>
        <translation>Обратка доп</translation>
    </message>
    <message>
        <source>Makeup</source>
        <translation>Подпитка</translation>
    </message>
    <message>
        <source>Makeup ex</source>
        <translation>Подпитка доп</translation>
    </message>
    <message>
        <source>Methane</source>
        <translation>Метан</translation>
    </message>
    <message>
        <source>Ethane</source>
        <translation>Этан</translation>
    </message>
    <message>
        <source>Propane</source>
        <translation>Пропан</translation>
    </message>
    <message>
        <source>Norbutan</source>
        <translation>н-Бутан</translation>
    </message>
    <message>
        <source>Isobutane</source>
        <translation>Изобутан</translation>
    </message>
    <message>
        <source>Nitrogen</source>
        <translation>Азот</translation>
    </message>
    <message>
        <source>Norpentan</source>
        <translation>н-Пентан</translation>
    </message>
    <message>
        <source>Isopentane</source>
        <translation>Изопентан</translation>
    </message>
    <message>
        <source>Hexane</source>
        <translation>Гексан</translation>
    </message>
    <message>
        <source>Hydrogen</source>
        <translation>Водород</translation>
    </message>
    <message>
        <source>Oxygen</source>
        <translation>Кислород</translation>
    </message>
    <message>
        <source>Argon</source>
        <translation>Аргон</translation>
    </message>
    <message>
        <source>Ethylene</source>
        <translation>Этилен</translation>
    </message>
    <message>
        <source>Ammonia</source>
        <translation>Аммиак</translation>
    </message>
    <message>
        <source>Helium</source>
        <translation>Гелий</translation>
    </message>
    <message>
        <source>Hydrogen sulfide</source>
        <translation>Сероводород</translation>
    </message>
    <message>
        <source>Heptane</source>
        <translation>Гептан</translation>
    </message>
    <message>
        <source>Octane</source>
        <translation>Октан</translation>
    </message>
    <message>
        <source>Water steam</source>
        <translation>Водяной пар</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>VornaService</source>
        <translation>VornaService</translation>
    </message>
    <message>
        <source>tbtOpenFile</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Upload configuration from file</source>
        <translation>Загрузить конфигурацию из файла</translation>
    </message>
    <message>
        <source>tbtSaveFile</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>Save the current configuration to a file</source>
        <translation>Сохранить текущую конфигурацию в файл</translation>
    </message>
    <message>
        <source>tbtDeviceRead</source>
        <translation>Чтение из прибора</translation>
    </message>
    <message>
        <source>Download configuration from device</source>
        <translation>Считать конфигурацию из прибора</translation>
    </message>
    <message>
        <source>tbtDeveceWrite</source>
        <translation>Запись в прибор</translation>
    </message>
    <message>
        <source>Write configuration to device</source>
        <translation>Записать конфигурацию в прибор</translation>
    </message>
    <message>
        <source>tbtNew</source>
        <translation>Новая</translation>
    </message>
    <message>
        <source>Create a new configuration</source>
        <translation>Создать новую конфигурацию</translation>
    </message>
    <message>
        <source>tbtSite</source>
        <translation>Узел учёта</translation>
    </message>
    <message>
        <source>Add heat unit</source>
        <translation>Добавить узел учёта тепла</translation>
    </message>
    <message>
        <source>tbtPipe</source>
        <translation>Трубопровод</translation>
    </message>
    <message>
        <source>Add pipeline</source>
        <translation>Добавить трубопровод</translation>
    </message>
    <message>
        <source>tbtSensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Add sensor</source>
        <translation>Добавить датчик</translation>
    </message>
    <message>
        <source>tbtControl</source>
        <translation>Канал управления</translation>
    </message>
    <message>
        <source>Add a control channel</source>
        <translation>Добавить канал управления</translation>
    </message>
    <message>
        <source>tbtRS232</source>
        <translation>COM-порты</translation>
    </message>
    <message>
        <source>Configure the COM port device</source>
        <translation>Настроить COM-порты прибора</translation>
    </message>
    <message>
        <source>tbtEthernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>Configure port Ethernet device</source>
        <translation>Настроить порт Ethernet прибора</translation>
    </message>
    <message>
        <source>tbtSystem</source>
        <translation>Системные настройки</translation>
    </message>
    <message>
        <source>System device settings</source>
        <translation>Системные настройки прибора</translation>
    </message>
    <message>
        <source>tbtQuit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход из программы</translation>
    </message>
    <message>
        <source>tbtConnectSetting</source>
        <translation>Настройка связи</translation>
    </message>
    <message>
        <source>Setting up a communication channel with the device</source>
        <translation>Настройка канала связи с прибором</translation>
    </message>
    <message>
        <source>tbtFormul</source>
        <translation>Формула</translation>
    </message>
    <message>
        <source>Add node individual (formula)</source>
        <translation>Добавить индивидуальный узел (формулу)</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Abaut the program</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>ArhivWorks</source>
        <translation>Архивы</translation>
    </message>
    <message>
        <source>Work with device archives</source>
        <translation>Работа с архивами прибора</translation>
    </message>
    <message>
        <source>tbtOperativData</source>
        <translation>Оперативные данные</translation>
    </message>
    <message>
        <source>Working with operational data</source>
        <translation>Работа с оперативными данными</translation>
    </message>
    <message>
        <source>tbtUserArea</source>
        <translation>Область пользователя</translation>
    </message>
    <message>
        <source>Editing a user&apos;s device area settings</source>
        <translation>Редактирование пользовательской области прибора</translation>
    </message>
    <message>
        <source>SinchroTime</source>
        <translation>Синхронизация времени</translation>
    </message>
    <message>
        <source>Synchronize device time with computer time</source>
        <translation>Синхронизировать время прибора со временем компьютера</translation>
    </message>
    <message>
        <source>TestConfig</source>
        <translation>Проверка конфигурации</translation>
    </message>
    <message>
        <source>Validation of the configuration</source>
        <translation>Проверка корректности конфигурации</translation>
    </message>
    <message>
        <source>WriteConstant</source>
        <translation>Запись констант</translation>
    </message>
    <message>
        <source>Record of primary channels of constant type</source>
        <translation>Запись первичных каналов типа «константа»</translation>
    </message>
    <message>
        <source>ArhivError</source>
        <translation>Диагностические сообщения</translation>
    </message>
    <message>
        <source>Work with instrument diagnostic messages</source>
        <translation>Работа с диагностическими сообщениями прибора</translation>
    </message>
    <message>
        <source>ArhivPrt</source>
        <translation>Отчёт по шаблону</translation>
    </message>
    <message>
        <source>Create a template report</source>
        <translation>Создать отчёт по шаблону</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Model dataloger</source>
        <translation>Модель вычислителя</translation>
    </message>
    <message>
        <source>tbtGroupeEd</source>
        <translation>Редактор групп</translation>
    </message>
    <message>
        <source>Group Editor</source>
        <translation>Редактор групп экрана</translation>
    </message>
    <message>
        <source>Configuration file reading error</source>
        <translation>Ошибка чтения файла конфигурации</translation>
    </message>
    <message>
        <source>Failed to save the configuration file</source>
        <translation>Не удалось сохранить файл конфигурации</translation>
    </message>
    <message>
        <source>The current configuration has not been saved.</source>
        <translation>Текущая конфигурация не была сохранена.</translation>
    </message>
    <message>
        <source>Continue?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Open configuration</source>
        <translation>Открыть конфигурацию</translation>
    </message>
    <message>
        <source>Configuration Files (*.vn3)</source>
        <translation>Файлы конфигурации (*.vn3)</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Сохранить конфигурацию</translation>
    </message>
    <message>
        <source>Configuration Files (*.vn3);;Configuration text files (*.txt)</source>
        <translation>Файлы конфигурации (*.vn3);;Текстовые файлы конфигурации (*.txt)</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>The version of the program: </source>
        <translation>Версия программы: </translation>
    </message>
    <message>
        <source> from </source>
        <translation> от </translation>
    </message>
</context>
<context>
    <name>dlgArhivError</name>
    <message>
        <source>Work with instrument diagnostic messages</source>
        <translation>Работа с диагностическими сообщениями прибора</translation>
    </message>
    <message>
        <source>Archive type:</source>
        <translation>Тип архива:</translation>
    </message>
    <message>
        <source>power on / off archive</source>
        <translation>архив включений / выключений питания</translation>
    </message>
    <message>
        <source>archive of parameter changes</source>
        <translation>архив изменений параметров</translation>
    </message>
    <message>
        <source>configuration change archive</source>
        <translation>архив изменений конфигурации</translation>
    </message>
    <message>
        <source>archive of errors</source>
        <translation>архив ошибок</translation>
    </message>
    <message>
        <source>archive of active errors</source>
        <translation>архив активных ошибок</translation>
    </message>
    <message>
        <source>Start by</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Stop by</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Читать</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>The report could not be written (%2): %1</source>
        <translation>Не удалось записать отчёт (%2): %1</translation>
    </message>
</context>
<context>
    <name>Vorna3Device</name>
    <message>
        <source>Saturated steam</source>
        <translation>Насыщенный пар</translation>
    </message>
    <message>
        <source>Superheated steam</source>
        <translation>Перегретый пар</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Вода</translation>
    </message>
    <message>
        <source>Natural gas</source>
        <translation>Природный газ</translation>
    </message>
    <message>
        <source>Air</source>
        <translation>Воздух</translation>
    </message>
    <message>
        <source>Acetylene</source>
        <translation>Ацетилен</translation>
    </message>
    <message>
        <source>Carbon dioxide</source>
        <translation>Диоксид углерода</translation>
    </message>
    <message>
        <source>Nitric acid</source>
        <translation>Азотная кислота</translation>
    </message>
    <message>
        <source>Carbamide</source>
        <translation>Карбамид</translation>
    </message>
    <message>
        <source>Wastewater</source>
        <translation>Сточные воды</translation>
    </message>
    <message>
        <source>Shell S2 thermal oil</source>
        <translation>Термомасло Shell S2</translation>
    </message>
    <message>
        <source>Gas mixtures</source>
        <translation>Газовые смеси</translation>
    </message>
    <message>
        <source>Natural gas extended</source>
        <translation>Природный газ расширенный</translation>
    </message>
    <message>
        <source>Wet gas mixture</source>
        <translation>Влажная газовая смесь</translation>
    </message>
    <message>
        <source>CG 501</source>
        <translation>ГС 501</translation>
    </message>
    <message>
        <source>CG 502</source>
        <translation>ГС 502</translation>
    </message>
    <message>
        <source>CG 503</source>
        <translation>ГС 503</translation>
    </message>
    <message>
        <source>Averaging pressure tube</source>
        <translation>Осредняющая напорная трубка</translation>
    </message>
    <message>
        <source>Angle Aperture</source>
        <translation>Диафрагма с угловым отбором</translation>
    </message>
    <message>
        <source>Three-radius diaphragm</source>
        <translation>Диафрагма с трёхрадиусным отбором</translation>
    </message>
    <message>
        <source>Flange diaphragm</source>
        <translation>Диафрагма с фланцевым отбором</translation>
    </message>
    <message>
        <source>Diaphragm 1195</source>
        <translation>Диафрагма 1195</translation>
    </message>
    <message>
        <source>Diaphragm 405C</source>
        <translation>Диафрагма 405С</translation>
    </message>
    <message>
        <source>Diaphragm 405P</source>
        <translation>Диафрагма 405П</translation>
    </message>
    <message>
        <source>Flange diaphragm 1595</source>
        <translation>Диафрагма с фланцевым отбором 1595</translation>
    </message>
    <message>
        <source>Three-radius diaphragm 1595</source>
        <translation>Диафрагма с трёхрадиусным отбором 1595</translation>
    </message>
    <message>
        <source>Volume flow meter</source>
        <translation>Счётчик объёмного расхода</translation>
    </message>
    <message>
        <source>Mass flow meter</source>
        <translation>Счётчик массового расхода</translation>
    </message>
    <message>
        <source>Aperture is less than 50 mm</source>
        <translation>Диафрагма менее 50 мм</translation>
    </message>
    <message>
        <source>Wear resistant diaphragm</source>
        <translation>Износоустойчивая диафрагма</translation>
    </message>
    <message>
        <source>Conical entrance diaphragm</source>
        <translation>Диафрагма с коническим входом</translation>
    </message>
    <message>
        <source>Segment diaphragm</source>
        <translation>Сегментная диафрагма</translation>
    </message>
    <message>
        <source>Double aperture</source>
        <translation>Двойная диафрагма</translation>
    </message>
    <message>
        <source>Cylinder nozzle</source>
        <translation>Цилиндрическое сопло</translation>
    </message>
    <message>
        <source>1/4 circle nozzle</source>
        <translation>Сопло «четверть круга»</translation>
    </message>
    <message>
        <source>ISA 1932 nozzle</source>
        <translation>Сопло ИСА 1932</translation>
    </message>
    <message>
        <source>Ellipse nozzle</source>
        <translation>Эллиптическое сопло</translation>
    </message>
    <message>
        <source>Venturi nozzle</source>
        <translation>Сопло Вентури</translation>
    </message>
    <message>
        <source>Welded Venturi pipe</source>
        <translation>Сварная труба Вентури</translation>
    </message>
    <message>
        <source>Venturi pipe cast</source>
        <translation>Литая труба Вентури</translation>
    </message>
    <message>
        <source>Venturi tube processed</source>
        <translation>Обработанная труба Вентури</translation>
    </message>
    <message>
        <source>Parshall tray P1-1</source>
        <translation>Лоток Паршала П1-1</translation>
    </message>
    <message>
        <source>Parshall tray P2-2</source>
        <translation>Лоток Паршала П2-2</translation>
    </message>
    <message>
        <source>Parshall tray P3-3</source>
        <translation>Лоток Паршала П3-3</translation>
    </message>
    <message>
        <source>Parshall tray P4-6</source>
        <translation>Лоток Паршала П4-6</translation>
    </message>
    <message>
        <source>Parshall tray P5-9</source>
        <translation>Лоток Паршала П5-9</translation>
    </message>
    <message>
        <source>Parshall tray P6-12</source>
        <translation>Лоток Паршала П6-12</translation>
    </message>
    <message>
        <source>Parshall tray P7-18</source>
        <translation>Лоток Паршала П7-18</translation>
    </message>
    <message>
        <source>Parshall tray P8-24</source>
        <translation>Лоток Паршала П8-24</translation>
    </message>
    <message>
        <source>Parshall tray P9-36</source>
        <translation>Лоток Паршала П9-36</translation>
    </message>
    <message>
        <source>Parshall tray P10-48</source>
        <translation>Лоток Паршала П10-48</translation>
    </message>
    <message>
        <source>Ventury tray T1</source>
        <translation>Лоток Вентури Т1</translation>
    </message>
    <message>
        <source>Ventury tray T2</source>
        <translation>Лоток Вентури Т2</translation>
    </message>
    <message>
        <source>Ventury tray T3</source>
        <translation>Лоток Вентури Т3</translation>
    </message>
    <message>
        <source>Ventury tray T4</source>
        <translation>Лоток Вентури Т4</translation>
    </message>
    <message>
        <source>Ventury tray T5</source>
        <translation>Лоток Вентури Т5</translation>
    </message>
    <message>
        <source>Ventury tray T6</source>
        <translation>Лоток Вентури Т6</translation>
    </message>
    <message>
        <source>Ventury tray T7</source>
        <translation>Лоток Вентури Т7</translation>
    </message>
    <message>
        <source>Ventury tray T8</source>
        <translation>Лоток Вентури Т8</translation>
    </message>
    <message>
        <source>Ventury tray T9</source>
        <translation>Лоток Вентури Т9</translation>
    </message>
    <message>
        <source>Thin wall tray with triangular cutout</source>
        <translation>Тонкостенный лоток с треугольным вырезом</translation>
    </message>
    <message>
        <source>Steel 35L</source>
        <translation>Сталь 35Л</translation>
    </message>
    <message>
        <source>Steel 45L</source>
        <translation>Сталь 45Л</translation>
    </message>
    <message>
        <source>Steel 20XML</source>
        <translation>Сталь 20ХМЛ</translation>
    </message>
    <message>
        <source>Steel 12X18H9TL</source>
        <translation>Сталь 12Х18Н9ТЛ</translation>
    </message>
    <message>
        <source>Steel 15K, 20K</source>
        <translation>Сталь 15К, 20К</translation>
    </message>
    <message>
        <source>Steel 22K</source>
        <translation>Сталь 22К</translation>
    </message>
    <message>
        <source>Steel 16GS</source>
        <translation>Сталь 16ГС</translation>
    </message>
    <message>
        <source>Steel 09G2S</source>
        <translation>Сталь 09Г2С</translation>
    </message>
    <message>
        <source>Steel 10</source>
        <translation>Сталь 10</translation>
    </message>
    <message>
        <source>Steel 15</source>
        <translation>Сталь 15</translation>
    </message>
    <message>
        <source>Steel 20</source>
        <translation>Сталь 20</translation>
    </message>
    <message>
        <source>Steel 30, 35</source>
        <translation>Сталь 30, 35</translation>
    </message>
    <message>
        <source>Steel 40, 45</source>
        <translation>Сталь 40, 45</translation>
    </message>
    <message>
        <source>Steel 10G2</source>
        <translation>Сталь 10Г2</translation>
    </message>
    <message>
        <source>Steel 38XA</source>
        <translation>Сталь 38ХА</translation>
    </message>
    <message>
        <source>Steel 40X</source>
        <translation>Сталь 40Х</translation>
    </message>
    <message>
        <source>Steel 15XM</source>
        <translation>Сталь 15ХМ</translation>
    </message>
    <message>
        <source>Steel 30XM, 30XMA</source>
        <translation>Сталь 30ХМ, 30ХМА</translation>
    </message>
    <message>
        <source>Steel 12X1MF</source>
        <translation>Сталь 12Х1МФ</translation>
    </message>
    <message>
        <source>Steel 25X1MF</source>
        <translation>Сталь 25Х1МФ</translation>
    </message>
    <message>
        <source>Steel 25X2M1F</source>
        <translation>Сталь 25Х2М1Ф</translation>
    </message>
    <message>
        <source>Steel 15X5M</source>
        <translation>Сталь 15Х5М</translation>
    </message>
    <message>
        <source>Steel 18X2H4MA</source>
        <translation>Сталь 18Х2Н4МА</translation>
    </message>
    <message>
        <source>Steel 38XH3MFA</source>
        <translation>Сталь 38ХН3МФА</translation>
    </message>
    <message>
        <source>Steel 08X13</source>
        <translation>Сталь 08Х13</translation>
    </message>
    <message>
        <source>Steel 12X13</source>
        <translation>Сталь 12Х13</translation>
    </message>
    <message>
        <source>Steel 20X13</source>
        <translation>Сталь 20Х13</translation>
    </message>
    <message>
        <source>Steel 30X13</source>
        <translation>Сталь 30Х13</translation>
    </message>
    <message>
        <source>Steel 10X14G14H4T</source>
        <translation>Сталь 10Х14Г14Н4Т</translation>
    </message>
    <message>
        <source>Steel 08X18H10</source>
        <translation>Сталь 08Х18Н10</translation>
    </message>
    <message>
        <source>Steel 12X18H9T</source>
        <translation>Сталь 12Х18Н9Т</translation>
    </message>
    <message>
        <source>Steel 12X18H10T, 12X18H12T</source>
        <translation>Сталь 12Х18Н10Т, 12Х18Н12Т</translation>
    </message>
    <message>
        <source>Steel 08X18H10T</source>
        <translation>Сталь 08Х18Н10Т</translation>
    </message>
    <message>
        <source>Steel 08X22H6T</source>
        <translation>Сталь 08Х22Н6Т</translation>
    </message>
    <message>
        <source>Steel 37X12H8G8MFB</source>
        <translation>Сталь 37Х12Н8Г8МФБ</translation>
    </message>
    <message>
        <source>Steel 31X19H9MVBT</source>
        <translation>Сталь 31Х19Н9МВБТ</translation>
    </message>
    <message>
        <source>Steel 06XH28MDT</source>
        <translation>Сталь 06ХН28МДТ</translation>
    </message>
    <message>
        <source>Steel 20L</source>
        <translation>Сталь 20Л</translation>
    </message>
    <message>
        <source>Steel 25L</source>
        <translation>Сталь 25Л</translation>
    </message>
    <message>
        <source>Stainless 316</source>
        <translation>Нержавеющая сталь 316</translation>
    </message>
    <message>
        <source>Hastelloy_C-276</source>
        <translation>Хастеллой C-276</translation>
    </message>
    <message>
        <source>Monel 400</source>
        <translation>Монель 400</translation>
    </message>
    <message>
        <source>Aluminium 6063 T6</source>
        <translation>Алюминий 6063 T6</translation>
    </message>
    <message>
        <source>Stainless 304</source>
        <translation>Нержавеющая сталь 304</translation>
    </message>
    <message>
        <source>Titanium B348 Gr2</source>
        <translation>Титан B348 Gr2</translation>
    </message>
    <message>
        <source>Alloy 800H</source>
        <translation>Сплав 800H</translation>
    </message>
    <message>
        <source>PVDF KYNAR</source>
        <translation>ПВДФ KYNAR</translation>
    </message>
    <message>
        <source>Steel 8</source>
        <translation>Сталь 8</translation>
    </message>
    <message>
        <source>Steel 12MX</source>
        <translation>Сталь 12МХ</translation>
    </message>
    <message>
        <source>Steel 12X17</source>
        <translation>Сталь 12Х17</translation>
    </message>
    <message>
        <source>Steel 12X17H2</source>
        <translation>Сталь 12Х17Н2</translation>
    </message>
    <message>
        <source>Steel 15M, 20M</source>
        <translation>Сталь 15М, 20М</translation>
    </message>
    <message>
        <source>Steel 15X1M1F</source>
        <translation>Сталь 15Х1М1Ф</translation>
    </message>
    <message>
        <source>Steel 15X12EHMF</source>
        <translation>Сталь 15Х12ВНМФ</translation>
    </message>
    <message>
        <source>Steel 15XMA</source>
        <translation>Сталь 15ХМА</translation>
    </message>
    <message>
        <source>Steel 16M</source>
        <translation>Сталь 16М</translation>
    </message>
    <message>
        <source>Steel 17X18H9</source>
        <translation>Сталь 17Х18Н9</translation>
    </message>
    <message>
        <source>Steel 20X23H13</source>
        <translation>Сталь 20Х23Н13</translation>
    </message>
    <message>
        <source>Steel 25</source>
        <translation>Сталь 25</translation>
    </message>
    <message>
        <source>Steel 36X18H25S2</source>
        <translation>Сталь 36Х18Н25С2</translation>
    </message>
    <message>
        <source>Steel X6SM, X7SM</source>
        <translation>Сталь Х6СМ, Х7СМ</translation>
    </message>
    <message>
        <source>Water system</source>
        <translation>Водяная система</translation>
    </message>
    <message>
        <source>individual water feed system 1</source>
        <translation>индивидуальная система водоснабжения 1</translation>
    </message>
    <message>
        <source>individual water feed system 2</source>
        <translation>индивидуальная система водоснабжения 2</translation>
    </message>
    <message>
        <source>Steam system</source>
        <translation>Паровая система</translation>
    </message>
    <message>
        <source>Custom accounting node</source>
        <translation>Пользовательский узел учёта</translation>
    </message>
    <message>
        <source>remote signaling output</source>
        <translation>выход телесигнализации</translation>
    </message>
    <message>
        <source>analog output 0-20</source>
        <translation>аналоговый выход 0-20</translation>
    </message>
    <message>
        <source>analog output 4-20</source>
        <translation>аналоговый выход 4-20</translation>
    </message>
    <message>
        <source>control output</source>
        <translation>выход управления</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Absolute pressure</source>
        <translation>Абсолютное давление</translation>
    </message>
    <message>
        <source>Overpressure</source>
        <translation>Избыточное давление</translation>
    </message>
    <message>
        <source>Pressure drop</source>
        <translation>Перепад давления</translation>
    </message>
    <message>
        <source>Volume flow</source>
        <translation>Объёмный расход</translation>
    </message>
    <message>
        <source>Mass flow</source>
        <translation>Массовый расход</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Концентрация</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>Heat content</source>
        <translation>Теплосодержание</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Тепло</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Логический</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Reduced flow rate</source>
        <translation>Приведённый расход</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Константа</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Линейная</translation>
    </message>
    <message>
        <source>Root extracting</source>
        <translation>С извлечением корня</translation>
    </message>
    <message>
        <source>Platinum Heat Resistance 1,3910</source>
        <translation>Платиновое термосопротивление 1,3910</translation>
    </message>
    <message>
        <source>Platinum Heat Resistance 1,3850</source>
        <translation>Платиновое термосопротивление 1,3850</translation>
    </message>
    <message>
        <source>Copper Thermal Resistance 1,4280</source>
        <translation>Медное термосопротивление 1,4280</translation>
    </message>
    <message>
        <source>Copper Thermal Resistance 1,4260</source>
        <translation>Медное термосопротивление 1,4260</translation>
    </message>
    <message>
        <source>Nickel thermal resistance</source>
        <translation>Никелевое термосопротивление</translation>
    </message>
    <message>
        <source>Frequently changed constant</source>
        <translation>Часто изменяемая константа</translation>
    </message>
    <message>
        <source>Current 0..5 mA</source>
        <translation>Ток 0..5 мА</translation>
    </message>
    <message>
        <source>Current 0..20 mA</source>
        <translation>Ток 0..20 мА</translation>
    </message>
    <message>
        <source>Current 4..20 mA</source>
        <translation>Ток 4..20 мА</translation>
    </message>
    <message>
        <source>Resistance 10..300 Om</source>
        <translation>Сопротивление 10..300 Ом</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Impulses</source>
        <translation>Импульсы</translation>
    </message>
    <message>
        <source>Physical quantity</source>
        <translation>Физическая величина</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Минимальное</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимальное</translation>
    </message>
    <message>
        <source>Weighted average</source>
        <translation>Средневзвешенное</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>КПа</translation>
    </message>
    <message>
        <source>kg/sm2</source>
        <translation>кгс/см2</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>бар</translation>
    </message>
    <message>
        <source>extended</source>
        <translation>расширенная</translation>
    </message>
    <message>
        <source>standard</source>
        <translation>стандартная</translation>
    </message>
    <message>
        <source>pressure sensor</source>
        <translation>датчик давления</translation>
    </message>
    <message>
        <source>temperature sensor</source>
        <translation>датчик температуры</translation>
    </message>
    <message>
        <source>pipeline registered</source>
        <translation>трубопровод поставлен на учёт</translation>
    </message>
    <message>
        <source>pipeline removed from the register</source>
        <translation>трубопровод снят с учёта</translation>
    </message>
    <message>
        <source>switched-on</source>
        <translation>включено</translation>
    </message>
    <message>
        <source>switched-off</source>
        <translation>выключено</translation>
    </message>
    <message>
        <source>accumulation</source>
        <translation>накопление</translation>
    </message>
    <message>
        <source>Averaging</source>
        <translation>Усреднение</translation>
    </message>
    <message>
        <source>do not process</source>
        <translation>не обрабатывать</translation>
    </message>
    <message>
        <source>contractual by node</source>
        <translation>договорное по узлу</translation>
    </message>
    <message>
        <source>standart</source>
        <translation>стандартная</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>Modbus Slave</source>
        <translation>Ведомый Modbus</translation>
    </message>
    <message>
        <source>The following value is written to the archive: </source>
        <translation>В архив записывается значение: </translation>
    </message>
    <message>
        <source>Parameter </source>
        <translation>Параметр </translation>
    </message>
    <message>
        <source>m3</source>
        <translation>м3</translation>
    </message>
    <message>
        <source>t.m3</source>
        <translation>тыс.м3</translation>
    </message>
    <message>
        <source>J</source>
        <translation>Дж</translation>
    </message>
    <message>
        <source>Cal</source>
        <translation>кал</translation>
    </message>
    <message>
        <source>unit</source>
        <translation>ед.</translation>
    </message>
    <message>
        <source>m3/h</source>
        <translation>м3/ч</translation>
    </message>
    <message>
        <source>t/h</source>
        <translation>т/ч</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>мА</translation>
    </message>
    <message>
        <source>Om</source>
        <translation>Ом</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>feed pipe number 1</source>
        <translation>номер трубопровода подпитки 1</translation>
    </message>
    <message>
        <source>feed pipe number 2</source>
        <translation>номер трубопровода подпитки 2</translation>
    </message>
    <message>
        <source>give pipe number 1</source>
        <translation>номер подающего трубопровода 1</translation>
    </message>
    <message>
        <source>give pipe number 2</source>
        <translation>номер подающего трубопровода 2</translation>
    </message>
    <message>
        <source>return pipe number 1</source>
        <translation>номер обратного трубопровода 1</translation>
    </message>
    <message>
        <source>return pipe number 2</source>
        <translation>номер обратного трубопровода 2</translation>
    </message>
    <message>
        <source>cold source pressure channel number</source>
        <translation>номер канала давления холодного источника</translation>
    </message>
    <message>
        <source>cold source temperature channel number</source>
        <translation>номер канала температуры холодного источника</translation>
    </message>
    <message>
        <source>heat loss channel number</source>
        <translation>номер канала тепловых потерь</translation>
    </message>
    <message>
        <source>on pipeline accident</source>
        <translation> при аварии трубопровода</translation>
    </message>
    <message>
        <source>according to the minimum temperature difference</source>
        <translation> по минимальной разности температур</translation>
    </message>
    <message>
        <source>by the absence of coolant</source>
        <translation> при отсутствии теплоносителя</translation>
    </message>
    <message>
        <source>on the reverse of the coolant</source>
        <translation> при реверсе теплоносителя</translation>
    </message>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>max</source>
        <translation>макс</translation>
    </message>
    <message>
        <source>lvl_LL</source>
        <translation>уровень LL</translation>
    </message>
    <message>
        <source>lvl_LH</source>
        <translation>уровень LH</translation>
    </message>
    <message>
        <source>lvl_HL</source>
        <translation>уровень HL</translation>
    </message>
    <message>
        <source>lvl_HH</source>
        <translation>уровень HH</translation>
    </message>
    <message>
        <source>Recording of second archives is</source>
        <translation>Запись секундных архивов</translation>
    </message>
    <message>
        <source>Recording of hourly archives is</source>
        <translation>Запись часовых архивов</translation>
    </message>
    <message>
        <source>Recording of daily archives is</source>
        <translation>Запись суточных архивов</translation>
    </message>
    <message>
        <source>Recording of monthly archives is</source>
        <translation>Запись месячных архивов</translation>
    </message>
    <message>
        <source>Vorna 3</source>
        <translation>Ворна 3</translation>
    </message>
    <message>
        <source>Vorna 4 Model 4.3</source>
        <translation>Ворна 4 модель 4.3</translation>
    </message>
    <message>
        <source>Vorna 4 Model 7</source>
        <translation>Ворна 4 модель 7</translation>
    </message>
    <message>
        <source>Vorna 4 Model 10</source>
        <translation>Ворна 4 модель 10</translation>
    </message>
    <message>
        <source>[Structure]</source>
        <translation>[Структура]</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <source>The number of primary channels</source>
        <translation>Количество первичных каналов</translation>
    </message>
    <message>
        <source>The number of pipelines</source>
        <translation>Количество трубопроводов</translation>
    </message>
    <message>
        <source>The number of nodes</source>
        <translation>Количество узлов</translation>
    </message>
    <message>
        <source>The number of control channels</source>
        <translation>Количество каналов управления</translation>
    </message>
    <message>
        <source>Primary channel </source>
        <translation>Первичный канал </translation>
    </message>
    <message>
        <source>type</source>
        <translation>тип</translation>
    </message>
    <message>
        <source>name</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>Sensor output</source>
        <translation>Характеристика датчика</translation>
    </message>
    <message>
        <source>minimum ,</source>
        <translation>минимум ,</translation>
    </message>
    <message>
        <source>maximum ,</source>
        <translation>максимум ,</translation>
    </message>
    <message>
        <source>present value, </source>
        <translation>текущее значение, </translation>
    </message>
    <message>
        <source>input channel</source>
        <translation>входной канал</translation>
    </message>
    <message>
        <source>Type of sensor output</source>
        <translation>Тип выхода датчика</translation>
    </message>
    <message>
        <source>cut ,</source>
        <translation>отсечка ,</translation>
    </message>
    <message>
        <source>minimum sensor ,</source>
        <translation>минимум датчика ,</translation>
    </message>
    <message>
        <source>maximum sensor ,</source>
        <translation>максимум датчика ,</translation>
    </message>
    <message>
        <source>sensor break ,</source>
        <translation>обрыв датчика ,</translation>
    </message>
    <message>
        <source>The height of the pole in the pulse tube, </source>
        <translation>Высота столба в импульсной трубке, </translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>Pulse integration time, </source>
        <translation>Время интегрирования импульсов, </translation>
    </message>
    <message>
        <source>sek</source>
        <translation>сек</translation>
    </message>
    <message>
        <source>Pipeline </source>
        <translation>Трубопровод </translation>
    </message>
    <message>
        <source>medium</source>
        <translation>среда</translation>
    </message>
    <message>
        <source>abnormal handling</source>
        <translation>обработка нештатных ситуаций</translation>
    </message>
    <message>
        <source>ranges of normal operation of the pipeline:</source>
        <translation>диапазоны нормальной работы трубопровода:</translation>
    </message>
    <message>
        <source>level channel number</source>
        <translation>номер канала уровня</translation>
    </message>
    <message>
        <source>number channel temperature</source>
        <translation>номер канала температуры</translation>
    </message>
    <message>
        <source>pressure channel number</source>
        <translation>номер канала давления</translation>
    </message>
    <message>
        <source>atmospheric pressure channel number</source>
        <translation>номер канала атмосферного давления</translation>
    </message>
    <message>
        <source>humidity channel number</source>
        <translation>номер канала влажности</translation>
    </message>
    <message>
        <source>heat content channel number</source>
        <translation>номер канала теплосодержания</translation>
    </message>
    <message>
        <source>density channel number</source>
        <translation>номер канала плотности</translation>
    </message>
    <message>
        <source>concentration 1(N2) channel number</source>
        <translation>номер канала концентрации 1(N2)</translation>
    </message>
    <message>
        <source>concentration 2(CO2) channel number</source>
        <translation>номер канала концентрации 2(CO2)</translation>
    </message>
    <message>
        <source>lead sensor</source>
        <translation>ведущий датчик</translation>
    </message>
    <message>
        <source>auto-steam mode</source>
        <translation>режим автопара</translation>
    </message>
    <message>
        <source>Tray type</source>
        <translation>Тип лотка</translation>
    </message>
    <message>
        <source>Coefficient lin.</source>
        <translation>Коэффициент лин.</translation>
    </message>
    <message>
        <source>Coefficient exp.</source>
        <translation>Коэффициент степ.</translation>
    </message>
    <message>
        <source>flow channel number</source>
        <translation>номер канала расхода</translation>
    </message>
    <message>
        <source>flow method</source>
        <translation>метод расчёта расхода</translation>
    </message>
    <message>
        <source>pipeline material</source>
        <translation>материал трубопровода</translation>
    </message>
    <message>
        <source>tapering material</source>
        <translation>материал сужающего устройства</translation>
    </message>
    <message>
        <source>pipeline diameter, </source>
        <translation>диаметр трубопровода, </translation>
    </message>
    <message>
        <source>aperture diameter, </source>
        <translation>диаметр диафрагмы, </translation>
    </message>
    <message>
        <source>equivalent roughness</source>
        <translation>эквивалентная шероховатость</translation>
    </message>
    <message>
        <source>edge blunting coefficient</source>
        <translation>коэффициент притупления кромки</translation>
    </message>
    <message>
        <source>coefficient of averaging pressure tube</source>
        <translation>коэффициент осредняющей напорной трубки</translation>
    </message>
    <message>
        <source>relative diameter, </source>
        <translation>относительный диаметр, </translation>
    </message>
    <message>
        <source>level range min / max / negotiable, </source>
        <translation>диапазон уровня мин / макс / договорное, </translation>
    </message>
    <message>
        <source>sm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>pressure range min / max / negotiable, </source>
        <translation>диапазон давления мин / макс / договорное, </translation>
    </message>
    <message>
        <source>temperature range min / max / negotiable, </source>
        <translation>диапазон температуры мин / макс / договорное, </translation>
    </message>
    <message>
        <source>flow range min / max / negotiable, </source>
        <translation>диапазон расхода мин / макс / договорное, </translation>
    </message>
    <message>
        <source>limiting minimum density, </source>
        <translation>предельная минимальная плотность, </translation>
    </message>
    <message>
        <source>kg/m3</source>
        <translation>кг/м3</translation>
    </message>
    <message>
        <source>contractual value of atmospheric pressure, </source>
        <translation>договорное значение атмосферного давления, </translation>
    </message>
    <message>
        <source>Site </source>
        <translation>Узел </translation>
    </message>
    <message>
        <source>type site</source>
        <translation>тип узла</translation>
    </message>
    <message>
        <source>formula</source>
        <translation>формула</translation>
    </message>
    <message>
        <source>factor</source>
        <translation>множитель</translation>
    </message>
    <message>
        <source>type of archive values</source>
        <translation>тип архивных значений</translation>
    </message>
    <message>
        <source>contingency treatment option</source>
        <translation>вариант обработки нештатной ситуации</translation>
    </message>
    <message>
        <source>contractual value</source>
        <translation>договорное значение</translation>
    </message>
    <message>
        <source>the value of the minimum temperature difference</source>
        <translation>значение минимальной разности температур</translation>
    </message>
    <message>
        <source>Control channel </source>
        <translation>Канал управления </translation>
    </message>
    <message>
        <source>type control channel</source>
        <translation>тип канала управления</translation>
    </message>
    <message>
        <source>control channel number</source>
        <translation>номер канала управления</translation>
    </message>
    <message>
        <source>analyzed</source>
        <translation>анализируемый</translation>
    </message>
    <message>
        <source>polar</source>
        <translation>полярность</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>включать</translation>
    </message>
    <message>
        <source> with a value of more</source>
        <translation> при значении более</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>выключать</translation>
    </message>
    <message>
        <source> less than</source>
        <translation> при значении менее</translation>
    </message>
    <message>
        <source>light signaling</source>
        <translation>световая сигнализация</translation>
    </message>
    <message>
        <source>Port settings </source>
        <translation>Настройки порта </translation>
    </message>
    <message>
        <source>modbus adress</source>
        <translation>адрес modbus</translation>
    </message>
    <message>
        <source>baudrate</source>
        <translation>скорость обмена</translation>
    </message>
    <message>
        <source>number of bits</source>
        <translation>количество бит</translation>
    </message>
    <message>
        <source>number of stop bits</source>
        <translation>количество стоповых бит</translation>
    </message>
    <message>
        <source>parity</source>
        <translation>чётность</translation>
    </message>
    <message>
        <source>protokol</source>
        <translation>протокол</translation>
    </message>
    <message>
        <source>response delay</source>
        <translation>задержка ответа</translation>
    </message>
    <message>
        <source>symbol timeout</source>
        <translation>межсимвольный тайм-аут</translation>
    </message>
    <message>
        <source>Ethernet settings</source>
        <translation>Настройки Ethernet</translation>
    </message>
    <message>
        <source>IP adress</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>IP main gateway address</source>
        <translation>IP-адрес основного шлюза</translation>
    </message>
    <message>
        <source>network mask</source>
        <translation>маска сети</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP-клиент</translation>
    </message>
    <message>
        <source>System data</source>
        <translation>Системные данные</translation>
    </message>
    <message>
        <source>contract time</source>
        <translation>контрактный час</translation>
    </message>
    <message>
        <source>slide mode</source>
        <translation>режим слайд-шоу</translation>
    </message>
    <message>
        <source>time to contractual values</source>
        <translation>время перехода на договорные значения</translation>
    </message>
    <message>
        <source>measurement cycle</source>
        <translation>цикл измерения</translation>
    </message>
    <message>
        <source>timezone</source>
        <translation>часовой пояс</translation>
    </message>
    <message>
        <source>daylight</source>
        <translation>летнее время</translation>
    </message>
    <message>
        <source>display backlight time</source>
        <translation>время подсветки дисплея</translation>
    </message>
    <message>
        <source>number of digits after comma</source>
        <translation>количество знаков после запятой</translation>
    </message>
    <message>
        <source>pressure units</source>
        <translation>единицы давления</translation>
    </message>
    <message>
        <source>volume units</source>
        <translation>единицы объёма</translation>
    </message>
    <message>
        <source>heat units</source>
        <translation>единицы тепла</translation>
    </message>
    <message>
        <source>time format</source>
        <translation>формат времени</translation>
    </message>
    <message>
        <source>User Area</source>
        <translation>Пользовательская область</translation>
    </message>
    <message>
        <source>number of variables</source>
        <translation>количество переменных</translation>
    </message>
    <message>
        <source>variable</source>
        <translation>переменная</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>count</source>
        <translation>количество</translation>
    </message>
    <message>
        <source>isChart</source>
        <translation>график</translation>
    </message>
    <message>
        <source>TKey</source>
        <translation>ключ T</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Элемент</translation>
    </message>
    <message>
        <source>color</source>
        <translation>цвет</translation>
    </message>
    <message>
        <source>row</source>
        <translation>строка</translation>
    </message>
    <message>
        <source>row_span</source>
        <translation>занято строк</translation>
    </message>
    <message>
        <source>column</source>
        <translation>столбец</translation>
    </message>
    <message>
        <source>column_span</source>
        <translation>занято столбцов</translation>
    </message>
    <message>
        <source>Channel type</source>
        <translation>Тип канала</translation>
    </message>
    <message>
        <source>Channel number</source>
        <translation>Номер канала</translation>
    </message>
    <message>
        <source>Channel parametr</source>
        <translation>Параметр канала</translation>
    </message>
    <message>
        <source>idUnits</source>
        <translation>код единиц</translation>
    </message>
    <message>
        <source> allowed</source>
        <translation> разрешена</translation>
    </message>
    <message>
        <source> prohibited</source>
        <translation> запрещена</translation>
    </message>
</context>
<context>
    <name>Vorna3Device</name>
    <message>
        <source>No connection to the device</source>
        <translation>Нет связи с прибором</translation>
    </message>
    <message>
        <source>The device refused the identification request (%1)</source>
        <translation>Прибор отклонил запрос идентификации (%1)</translation>
    </message>
    <message>
        <source>The operation completed successfully</source>
        <translation>Операция успешно завершена</translation>
    </message>
    <message>
        <source>The operation completed. Number of errors: </source>
        <translation>Операция завершена. Количество ошибок: </translation>
    </message>
    <message>
        <source>Configuration mismatch (version)</source>
        <translation>Несоответствие конфигурации (версия)</translation>
    </message>
    <message>
        <source>The device did not answer the identification request (%1); the configuration in memory is unchanged</source>
        <translation>Прибор не ответил на запрос идентификации (%1); конфигурация в памяти не изменена</translation>
    </message>
    <message>
        <source>The device refused the identification request (%1); the configuration in memory is unchanged</source>
        <translation>Прибор отклонил запрос идентификации (%1); конфигурация в памяти не изменена</translation>
    </message>
    <message>
        <source>The device has detected a configuration error</source>
        <translation>Прибор обнаружил ошибку конфигурации</translation>
    </message>
    <message>
        <source>The device is a %1 and the configuration is for a %2: nothing was written</source>
        <translation>Прибор — %1, а конфигурация предназначена для %2: ничего не записано</translation>
    </message>
    <message>
        <source>Vorna 4</source>
        <translation>Ворна 4</translation>
    </message>
    <message>
        <source>model %1 device</source>
        <translation>прибор модели %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&lt;b&gt;Important!&lt;/b&gt; Before recording, go to configuration mode</source>
        <translation>&lt;b&gt;Внимание!&lt;/b&gt; Перед записью переведите прибор в режим конфигурирования</translation>
    </message>
    <message>
        <source> and enter the main menu.</source>
        <translation> и войдите в главное меню.</translation>
    </message>
    <message>
        <source>Verification of the correctness of the configuration record was successfully completed</source>
        <translation>Проверка правильности записи конфигурации успешно завершена</translation>
    </message>
    <message>
        <source>Verification of the configuration record failed: the configuration could not be read back from the device</source>
        <translation>Проверка записи конфигурации не пройдена: не удалось прочитать конфигурацию из прибора</translation>
    </message>
</context>
<context>
    <name>DlgConnectionSettings</name>
    <message>
        <source>Communications settings</source>
        <translation>Настройки связи</translation>
    </message>
    <message>
        <source>Network Connection Settings</source>
        <translation>Настройки сетевого подключения</translation>
    </message>
    <message>
        <source>COM port</source>
        <translation>COM-порт</translation>
    </message>
    <message>
        <source>TCP/ IP</source>
        <translation>TCP/ IP</translation>
    </message>
    <message>
        <source>UDP/ IP</source>
        <translation>UDP/ IP</translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation>Скорость обмена:</translation>
    </message>
    <message>
        <source>Timeout, ms:</source>
        <translation>Тайм-аут, мс:</translation>
    </message>
    <message>
        <source>Number of repetitions:</source>
        <translation>Количество повторов:</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <source>Network address:</source>
        <translation>Сетевой адрес:</translation>
    </message>
    <message>
        <source>Allow processing device channels</source>
        <translation>Разрешить обработку каналов прибора</translation>
    </message>
    <message>
        <source>Allow processing device COM ports</source>
        <translation>Разрешить обработку COM-портов прибора</translation>
    </message>
    <message>
        <source>Allow processing device Ethernet port</source>
        <translation>Разрешить обработку порта Ethernet прибора</translation>
    </message>
    <message>
        <source>Allow processing system device settings</source>
        <translation>Разрешить обработку системных настроек прибора</translation>
    </message>
    <message>
        <source>Allow processing settings user's device area</source>
        <translation>Разрешить обработку настроек пользовательской области прибора</translation>
    </message>
    <message>
        <source>Allow processing of group settings (user screens)</source>
        <translation>Разрешить обработку настроек групп (экранов пользователя)</translation>
    </message>
    <message>
        <source>The saved connection settings could not be read: the values shown are the defaults, not the saved settings.</source>
        <translation>Сохранённые настройки связи не удалось прочитать: показаны значения по умолчанию, а не сохранённые настройки.</translation>
    </message>
    <message>
        <source>The file of the saved connection settings holds none of them: the values shown are the defaults.</source>
        <translation>В файле сохранённых настроек связи нет ни одной из них: показаны значения по умолчанию.</translation>
    </message>
</context>
<context>
    <name>Vorna3Device</name>
    <message>
        <source>Have reached the beginning of the archive</source>
        <translation>Достигнуто начало архива</translation>
    </message>
    <message>
        <source>Reached the end of the archive</source>
        <translation>Достигнут конец архива</translation>
    </message>
    <message>
        <source>Archive is empty</source>
        <translation>Архив пуст</translation>
    </message>
    <message>
        <source>Too many entries requested</source>
        <translation>Запрошено слишком много записей</translation>
    </message>
    <message>
        <source>Error when accessing the device archive</source>
        <translation>Ошибка при обращении к архиву прибора</translation>
    </message>
    <message>
        <source>There are no active errors</source>
        <translation>Активных ошибок нет</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Medium: </source>
        <translation>Среда: </translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Влажность</translation>
    </message>
    <message>
        <source>Heat content</source>
        <translation>Теплота сгорания</translation>
    </message>
    <message>
        <source>Density nc</source>
        <translation>Плотность н.у.</translation>
    </message>
    <message>
        <source>Concentration CO2</source>
        <translation>Концентрация CO2</translation>
    </message>
    <message>
        <source>Concentration N2</source>
        <translation>Концентрация N2</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Consumption,</source>
        <translation>Расход,</translation>
    </message>
    <message>
        <source>Heat,</source>
        <translation>Тепло,</translation>
    </message>
    <message>
        <source>Temp.,</source>
        <translation>Темп.,</translation>
    </message>
    <message>
        <source>Pres.,</source>
        <translation>Давл.,</translation>
    </message>
    <message>
        <source>GJ</source>
        <translation>ГДж</translation>
    </message>
    <message>
        <source>KPa</source>
        <translation>КПа</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Данные</translation>
    </message>
    <message>
        <source>Errors for a given period</source>
        <translation>Ошибки за заданный период</translation>
    </message>
    <message>
        <source>Power outages for a given period</source>
        <translation>Отключения питания за заданный период</translation>
    </message>
    <message>
        <source>Constant changes for a given period</source>
        <translation>Изменения констант за заданный период</translation>
    </message>
    <message>
        <source>The events could not be read: %1</source>
        <translation>События не удалось прочитать: %1</translation>
    </message>
    <message>
        <source>nm3</source>
        <translation>нм3</translation>
    </message>
    <message>
        <source>tone</source>
        <translation>т</translation>
    </message>
    <message>
        <source>On</source>
        <translation>За</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчет</translation>
    </message>
    <message>
        <source>During the period: at </source>
        <translation>За период: с </translation>
    </message>
    <message>
        <source> to </source>
        <translation> по </translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Итого:</translation>
    </message>
    <message>
        <source>The report could not be written (%2): %1</source>
        <translation>Не удалось записать отчёт (%2): %1</translation>
    </message>
    <message>
        <source>No working copy of the report could be made (%2): %1</source>
        <translation>Нет рабочей копии отчёта (%2): %1</translation>
    </message>
    <message>
        <source>The computer&apos;s clock lies outside the range of the device clock; the device clock was not set</source>
        <translation>Часы компьютера вне диапазона часов прибора; часы прибора не установлены</translation>
    </message>
    <message>
        <source>The current values could not be read</source>
        <translation>Не удалось прочитать текущие значения</translation>
    </message>
    <message>
        <source>The connection settings could not be saved: %1</source>
        <translation>Настройки связи не сохранены: %1</translation>
    </message>
    <message>
        <source>The connection settings could not be saved (%2): %1</source>
        <translation>Настройки связи не сохранены (%2): %1</translation>
    </message>
    <message>
        <source>The archive read was interrupted. The report holds no records</source>
        <translation>Чтение архива прервано. В отчете нет записей</translation>
    </message>
    <message>
        <source>The archive read was interrupted. Records in the report: %1, up to %2</source>
        <translation>Чтение архива прервано. Записей в отчете: %1, по %2</translation>
    </message>
    <message>
        <source>The report is incomplete: the archive read was interrupted: %1</source>
        <translation>Отчёт неполный: чтение архива прервано: %1</translation>
    </message>
    <message>
        <source>The report is incomplete: the archive read was interrupted (%2): %1</source>
        <translation>Отчёт неполный: чтение архива прервано (%2): %1</translation>
    </message>
    <message>
        <source>The event read was interrupted. Sections not read in full: %1</source>
        <translation>Чтение событий прервано. Не полностью прочитаны разделы: %1</translation>
    </message>
    <message>
        <source>The report is incomplete: the event read was interrupted: %1</source>
        <translation>Отчёт неполный: чтение событий прервано: %1</translation>
    </message>
    <message>
        <source>The report is incomplete: the event read was interrupted (%2): %1</source>
        <translation>Отчёт неполный: чтение событий прервано (%2): %1</translation>
    </message>
    <message>
        <source>The records of this table could not be read: %1</source>
        <translation>Записи этой таблицы не удалось прочитать: %1</translation>
    </message>
    <message>
        <source>Not all the records of this table could be read: %1</source>
        <translation>Не все записи этой таблицы удалось прочитать: %1</translation>
    </message>
    <message>
        <source>The access code setting is damaged, no code is accepted until it is mended: %1</source>
        <translation>Настройка кода доступа повреждена, коды не принимаются до её исправления: %1</translation>
    </message>
</context>
<context>
    <name>dlgOperativeData</name>
    <message>
        <source>Display current instantaneous values</source>
        <translation>Отображение текущих мгновенных значений</translation>
    </message>
</context>
<context>
    <name>dlgPressConfig</name>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
</context>
<context>
    <name>dlgWriteConstant</name>
    <message>
        <source>Record constant primary channels</source>
        <translation>Запись первичных каналов типа константа</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Прочитать</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>dlgGroupeEd</name>
    <message>
        <source>Group Editor</source>
        <translation>Редактор групп экрана</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Группа:</translation>
    </message>
    <message>
        <source>Number of signals: 15</source>
        <translation>Количество сигналов: 15</translation>
    </message>
    <message>
        <source>Signal cards</source>
        <translation>Карточки сигналов</translation>
    </message>
    <message>
        <source>Signal graphs</source>
        <translation>Графики сигналов</translation>
    </message>
    <message>
        <source>Add signal</source>
        <translation>Добавить сигнал</translation>
    </message>
    <message>
        <source>Del Signal</source>
        <translation>Удалить сигнал</translation>
    </message>
    <message>
        <source>Signal:</source>
        <translation>Сигнал:</translation>
    </message>
    <message>
        <source>Edit signal</source>
        <translation>Изменить сигнал</translation>
    </message>
    <message>
        <source>Number of signals: </source>
        <translation>Количество сигналов: </translation>
    </message>
</context>
<context>
    <name>dlgSignal</name>
    <message>
        <source>Edit signal</source>
        <translation>Редактирование сигнала</translation>
    </message>
    <message>
        <source>Type of input channel:</source>
        <translation>Тип входного канала:</translation>
    </message>
    <message>
        <source>Number of channel:</source>
        <translation>Номер канала:</translation>
    </message>
    <message>
        <source>Parameter:</source>
        <translation>Параметр:</translation>
    </message>
    <message>
        <source>Primary channel</source>
        <translation>Первичный канал</translation>
    </message>
    <message>
        <source>Pipeline</source>
        <translation>Трубопровод</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Consumption</source>
        <translation>Расход</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Тепло</translation>
    </message>
    <message>
        <source>Average pressure</source>
        <translation>Среднее давление</translation>
    </message>
    <message>
        <source>Average temperature</source>
        <translation>Средняя температура</translation>
    </message>
    <message>
        <source>pressure drop</source>
        <translation>перепад давления</translation>
    </message>
    <message>
        <source>Enthalpy</source>
        <translation>Энтальпия</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>Concentration/ Adiabate</source>
        <translation>Концентрация/ Адиабата</translation>
    </message>
    <message>
        <source>Dynamic viscosity</source>
        <translation>Динамическая вязкость</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Минимальное значение:</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Максимальное значение:</translation>
    </message>
    <message>
        <source>Emergency minimum:</source>
        <translation>Аварийный минимум:</translation>
    </message>
    <message>
        <source>Pre-emergency minimum:</source>
        <translation>Предаварийный минимум:</translation>
    </message>
    <message>
        <source>Pre-emergency maxiimum:</source>
        <translation>Предаварийный максимум:</translation>
    </message>
    <message>
        <source>Emergency maxiimum:</source>
        <translation>Аварийный максимум:</translation>
    </message>
    <message>
        <source>Position (column):</source>
        <translation>Положение (столбец):</translation>
    </message>
    <message>
        <source>Position (row):</source>
        <translation>Положение (строка):</translation>
    </message>
    <message>
        <source>Size(columns):</source>
        <translation>Размер (столбцов):</translation>
    </message>
    <message>
        <source>Size(rows):</source>
        <translation>Размер (строк):</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
</context>
<context>
    <name>dlgArhRules</name>
    <message>
        <source>Dialog</source>
        <translation>Правила архивирования</translation>
    </message>
    <message>
        <source>Archival preservation rules</source>
        <translation>Правила архивного хранения</translation>
    </message>
    <message>
        <source>Save in hourly archive</source>
        <translation>Сохранять в часовом архиве</translation>
    </message>
    <message>
        <source>Save in daily archive</source>
        <translation>Сохранять в суточном архиве</translation>
    </message>
    <message>
        <source>Save in monthly archive</source>
        <translation>Сохранять в месячном архиве</translation>
    </message>
    <message>
        <source>Save in user archive</source>
        <translation>Сохранять в архиве пользователя</translation>
    </message>
    <message>
        <source>Sampling principle:</source>
        <translation>Принцип выборки:</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Минимальное</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимальное</translation>
    </message>
    <message>
        <source>Weighted average</source>
        <translation>Средневзвешенное</translation>
    </message>
</context>
<context>
    <name>DlgChan</name>
    <message>
        <source>Add sensor</source>
        <translation>Добавить датчик</translation>
    </message>
    <message>
        <source>Primary channel</source>
        <translation>Первичный канал</translation>
    </message>
    <message>
        <source>Type of primary channel:</source>
        <translation>Тип первичного канала:</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Absolute pressure</source>
        <translation>Абсолютное давление</translation>
    </message>
    <message>
        <source>Overpressure</source>
        <translation>Избыточное давление</translation>
    </message>
    <message>
        <source>Pressure drop</source>
        <translation>Перепад давления</translation>
    </message>
    <message>
        <source>Flow volume</source>
        <translation>Объёмный расход</translation>
    </message>
    <message>
        <source>Mass flow</source>
        <translation>Массовый расход</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Влажность</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Концентрация</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>Heat of combustion</source>
        <translation>Теплота сгорания</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Теплота</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Логический</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Volume flow with correction</source>
        <translation>Объёмный расход с коррекцией</translation>
    </message>
    <message>
        <source>Characteristics of the sensor:</source>
        <translation>Характеристика датчика:</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Константа</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Линейная</translation>
    </message>
    <message>
        <source>Quadratic</source>
        <translation>Квадратичная</translation>
    </message>
    <message>
        <source>TCP 3910</source>
        <translation>ТСП 3910</translation>
    </message>
    <message>
        <source>TCP 3850</source>
        <translation>ТСП 3850</translation>
    </message>
    <message>
        <source>TCM 4280</source>
        <translation>ТСМ 4280</translation>
    </message>
    <message>
        <source>TCM 4260</source>
        <translation>ТСМ 4260</translation>
    </message>
    <message>
        <source>TCN</source>
        <translation>ТСН</translation>
    </message>
    <message>
        <source>Frequently changed constant</source>
        <translation>Часто изменяемая константа</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>КПа</translation>
    </message>
    <message>
        <source>Name of primary channel:</source>
        <translation>Имя первичного канала:</translation>
    </message>
    <message>
        <source>Archival preservation rules</source>
        <translation>Правила архивного хранения</translation>
    </message>
    <message>
        <source>Advanced Setup AutoFill</source>
        <translation>Автозаполнение расширенных настроек</translation>
    </message>
    <message>
        <source>Type of sensor:</source>
        <translation>Тип датчика:</translation>
    </message>
    <message>
        <source>Current 0..5</source>
        <translation>Ток 0..5</translation>
    </message>
    <message>
        <source>Current 0..20</source>
        <translation>Ток 0..20</translation>
    </message>
    <message>
        <source>Current 4..20</source>
        <translation>Ток 4..20</translation>
    </message>
    <message>
        <source>Thermistor</source>
        <translation>Термосопротивление</translation>
    </message>
    <message>
        <source>Frequency Hz 0,1..3000</source>
        <translation>Частота Гц 0,1..3000</translation>
    </message>
    <message>
        <source>Pulsed</source>
        <translation>Импульсный</translation>
    </message>
    <message>
        <source>Minimum sensor:</source>
        <translation>Минимум датчика:</translation>
    </message>
    <message>
        <source>Maximum sensor:</source>
        <translation>Максимум датчика:</translation>
    </message>
    <message>
        <source>The cut-off sensor:</source>
        <translation>Отсечка датчика:</translation>
    </message>
    <message>
        <source>Breakage sensor:</source>
        <translation>Обрыв датчика:</translation>
    </message>
    <message>
        <source>Integration period, min:</source>
        <translation>Период интегрирования, мин:</translation>
    </message>
    <message>
        <source>Measuring input:</source>
        <translation>Измерительный вход:</translation>
    </message>
    <message>
        <source>Correction for the height of a column in a pulse tube:</source>
        <translation>Поправка на высоту столба в импульсной трубке:</translation>
    </message>
    <message>
        <source>Conversion factor:</source>
        <translation>Коэффициент преобразования:</translation>
    </message>
    <message>
        <source>Value and range of the constant:</source>
        <translation>Значение и диапазон константы:</translation>
    </message>
    <message>
        <source>Value of the constant:</source>
        <translation>Значение константы:</translation>
    </message>
    <message>
        <source>The range of the parameter measured by the sensor:</source>
        <translation>Диапазон параметра, измеряемого датчиком:</translation>
    </message>
    <message>
        <source>Resistance R0:</source>
        <translation>Сопротивление R0:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Began recording archives</source>
        <translation>Начата запись архивов</translation>
    </message>
    <message>
        <source>Enter &apos;configuration&apos; mode</source>
        <translation>Вход в режим &apos;конфигурация&apos;</translation>
    </message>
    <message>
        <source>Entered &apos;operation&apos; mode</source>
        <translation>Вход в режим &apos;работа&apos;</translation>
    </message>
    <message>
        <source>PrC</source>
        <translation>ПК</translation>
    </message>
    <message>
        <source>Pl</source>
        <translation>Тр</translation>
    </message>
    <message>
        <source>St</source>
        <translation>Уз</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Включение питания</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Отключение питания</translation>
    </message>
</context>
<context>
    <name>dlgArhivPrt</name>
    <message>
        <source>Create a template report </source>
        <translation>Создать отчёт по шаблону </translation>
    </message>
    <message>
        <source>Select archive type</source>
        <translation>Выберите тип архива</translation>
    </message>
    <message>
        <source>Hourly archive</source>
        <translation>Часовой архив</translation>
    </message>
    <message>
        <source>Daily archive</source>
        <translation>Суточный архив</translation>
    </message>
    <message>
        <source>Monthly archive</source>
        <translation>Месячный архив</translation>
    </message>
    <message>
        <source>Start by </source>
        <translation>Начало с </translation>
    </message>
    <message>
        <source>Stop by</source>
        <translation>Окончание по</translation>
    </message>
    <message>
        <source>Apply Template</source>
        <translation>Применить шаблон</translation>
    </message>
    <message>
        <source>Report file </source>
        <translation>Файл отчёта </translation>
    </message>
    <message>
        <source>Template files (*.prt)</source>
        <translation>Файлы шаблонов (*.prt)</translation>
    </message>
    <message>
        <source>Output to file</source>
        <translation>Вывод в файл</translation>
    </message>
    <message>
        <source>Report file (*.txt);;Report file (*.csv)</source>
        <translation>Файл отчёта (*.txt);;Файл отчёта (*.csv)</translation>
    </message>
</context>
<context>
    <name>dlgCoefTray</name>
    <message>
        <source>Change</source>
        <translation>Изменение</translation>
    </message>
    <message>
        <source>Tray ratios</source>
        <translation>Коэффициенты лотка</translation>
    </message>
    <message>
        <source>Linear coefficient:</source>
        <translation>Линейный коэффициент:</translation>
    </message>
    <message>
        <source>Power coefficient:</source>
        <translation>Степенной коэффициент:</translation>
    </message>
</context>
<context>
    <name>dlgFormTray</name>
    <message>
        <source>Dialog</source>
        <translation>Параметры лотка</translation>
    </message>
    <message>
        <source>Tray properties</source>
        <translation>Свойства лотка</translation>
    </message>
    <message>
        <source>Tray width:</source>
        <translation>Ширина лотка:</translation>
    </message>
    <message>
        <source>Tray height:</source>
        <translation>Высота лотка:</translation>
    </message>
    <message>
        <source>Drain width:</source>
        <translation>Ширина водослива:</translation>
    </message>
    <message>
        <source>Drain height:</source>
        <translation>Высота водослива:</translation>
    </message>
</context>
<context>
    <name>dlgParamONTPipe</name>
    <message>
        <source>Additional option of pipe</source>
        <translation>Дополнительные параметры трубопровода</translation>
    </message>
    <message>
        <source>Additional option</source>
        <translation>Дополнительные параметры</translation>
    </message>
    <message>
        <source>Material pipe:</source>
        <translation>Материал трубопровода:</translation>
    </message>
    <message>
        <source>Steel 35L</source>
        <translation>Сталь 35Л</translation>
    </message>
    <message>
        <source>Steel 45L</source>
        <translation>Сталь 45Л</translation>
    </message>
    <message>
        <source>Steel 20XML</source>
        <translation>Сталь 20ХМЛ</translation>
    </message>
    <message>
        <source>Steel 12X18N9TL</source>
        <translation>Сталь 12Х18Н9ТЛ</translation>
    </message>
    <message>
        <source>Steel 15K, Steel 20K</source>
        <translation>Сталь 15К, Сталь 20К</translation>
    </message>
    <message>
        <source>Steel 22K</source>
        <translation>Сталь 22К</translation>
    </message>
    <message>
        <source>Steel 16GC</source>
        <translation>Сталь 16ГС</translation>
    </message>
    <message>
        <source>Steel 09G2C</source>
        <translation>Сталь 09Г2С</translation>
    </message>
    <message>
        <source>Steel 10</source>
        <translation>Сталь 10</translation>
    </message>
    <message>
        <source>Steel 15</source>
        <translation>Сталь 15</translation>
    </message>
    <message>
        <source>Steel 20</source>
        <translation>Сталь 20</translation>
    </message>
    <message>
        <source>Steel 30, Steel 35</source>
        <translation>Сталь 30, Сталь 35</translation>
    </message>
    <message>
        <source>Steel 40, Steel 45</source>
        <translation>Сталь 40, Сталь 45</translation>
    </message>
    <message>
        <source>Steel 10G2</source>
        <translation>Сталь 10Г2</translation>
    </message>
    <message>
        <source>Steel 38XA</source>
        <translation>Сталь 38ХА</translation>
    </message>
    <message>
        <source>Steel 40X</source>
        <translation>Сталь 40Х</translation>
    </message>
    <message>
        <source>Steel 15XM</source>
        <translation>Сталь 15ХМ</translation>
    </message>
    <message>
        <source>Steel 30XM, Steel 30XMA</source>
        <translation>Сталь 30ХМ, Сталь 30ХМА</translation>
    </message>
    <message>
        <source>Steel 12X1MF</source>
        <translation>Сталь 12Х1МФ</translation>
    </message>
    <message>
        <source>Steel 25X1MF</source>
        <translation>Сталь 25Х1МФ</translation>
    </message>
    <message>
        <source>Steel 25X2M1F</source>
        <translation>Сталь 25Х2М1Ф</translation>
    </message>
    <message>
        <source>Steel 15X5M</source>
        <translation>Сталь 15Х5М</translation>
    </message>
    <message>
        <source>Steel 18X2N4MA</source>
        <translation>Сталь 18Х2Н4МА</translation>
    </message>
    <message>
        <source>Steel 38XN3MFA</source>
        <translation>Сталь 38ХН3МФА</translation>
    </message>
    <message>
        <source>Steel 08X13</source>
        <translation>Сталь 08Х13</translation>
    </message>
    <message>
        <source>Steel 12X13</source>
        <translation>Сталь 12Х13</translation>
    </message>
    <message>
        <source>Steel 20X13</source>
        <translation>Сталь 20Х13</translation>
    </message>
    <message>
        <source>Steel 30X13</source>
        <translation>Сталь 30Х13</translation>
    </message>
    <message>
        <source>Steel 110X14G14N4T</source>
        <translation>Сталь 110Х14Г14Н4Т</translation>
    </message>
    <message>
        <source>Steel 08X18N10</source>
        <translation>Сталь 08Х18Н10</translation>
    </message>
    <message>
        <source>Steel 12X18N9T</source>
        <translation>Сталь 12Х18Н9Т</translation>
    </message>
    <message>
        <source>Steel 12X18N10T, Steel 12X18N12T</source>
        <translation>Сталь 12Х18Н10Т, Сталь 12Х18Н12Т</translation>
    </message>
    <message>
        <source>Steel 08X18N10T</source>
        <translation>Сталь 08Х18Н10Т</translation>
    </message>
    <message>
        <source>Steel 08X22N6T</source>
        <translation>Сталь 08Х22Н6Т</translation>
    </message>
    <message>
        <source>Steel 37X12N8G8MFB</source>
        <translation>Сталь 37Х12Н8Г8МФБ</translation>
    </message>
    <message>
        <source>Steel 31X19N9MVBT</source>
        <translation>Сталь 31Х19Н9МВБТ</translation>
    </message>
    <message>
        <source>Steel 06XN28MDT</source>
        <translation>Сталь 06ХН28МДТ</translation>
    </message>
    <message>
        <source>Steel 20L</source>
        <translation>Сталь 20Л</translation>
    </message>
    <message>
        <source>Steel 25L</source>
        <translation>Сталь 25Л</translation>
    </message>
    <message>
        <source>Stainless 316</source>
        <translation>Нержавеющая сталь 316</translation>
    </message>
    <message>
        <source>Hastelloy C 276</source>
        <translation>Хастеллой C 276</translation>
    </message>
    <message>
        <source>Monel 400</source>
        <translation>Монель 400</translation>
    </message>
    <message>
        <source>Aluminium 6063 T6</source>
        <translation>Алюминий 6063 T6</translation>
    </message>
    <message>
        <source>Stainless 304</source>
        <translation>Нержавеющая сталь 304</translation>
    </message>
    <message>
        <source>Titanium B348 Gr2</source>
        <translation>Титан B348 Gr2</translation>
    </message>
    <message>
        <source>Alloy 800H</source>
        <translation>Сплав 800H</translation>
    </message>
    <message>
        <source>PVDF KYNAR</source>
        <translation>PVDF KYNAR</translation>
    </message>
    <message>
        <source>Steel 8</source>
        <translation>Сталь 8</translation>
    </message>
    <message>
        <source>Steel 12MX</source>
        <translation>Сталь 12МХ</translation>
    </message>
    <message>
        <source>Steel 12X17</source>
        <translation>Сталь 12Х17</translation>
    </message>
    <message>
        <source>Steel 12X17N2</source>
        <translation>Сталь 12Х17Н2</translation>
    </message>
    <message>
        <source>Steel 15M, Steel 20M</source>
        <translation>Сталь 15М, Сталь 20М</translation>
    </message>
    <message>
        <source>Steel 15X1M1F</source>
        <translation>Сталь 15Х1М1Ф</translation>
    </message>
    <message>
        <source>Steel 15X12ENMF</source>
        <translation>Сталь 15Х12ЕНМФ</translation>
    </message>
    <message>
        <source>Steel 15XMA</source>
        <translation>Сталь 15ХМА</translation>
    </message>
    <message>
        <source>Steel 16M</source>
        <translation>Сталь 16М</translation>
    </message>
    <message>
        <source>Steel 17X18N9</source>
        <translation>Сталь 17Х18Н9</translation>
    </message>
    <message>
        <source>Steel 20X23N13</source>
        <translation>Сталь 20Х23Н13</translation>
    </message>
    <message>
        <source>Steel 25</source>
        <translation>Сталь 25</translation>
    </message>
    <message>
        <source>Steel 36X18N25C2</source>
        <translation>Сталь 36Х18Н25С2</translation>
    </message>
    <message>
        <source>Steel X6SM, Steel X7SM</source>
        <translation>Сталь Х6СМ, Сталь Х7СМ</translation>
    </message>
    <message>
        <source>Material orifice:</source>
        <translation>Материал сужающего устройства:</translation>
    </message>
    <message>
        <source>The diameter of the pipeline (D20), mm:</source>
        <translation>Диаметр трубопровода (D20), мм:</translation>
    </message>
    <message>
        <source>The diameter of the orifice (d20), mm:</source>
        <translation>Диаметр отверстия сужающего устройства (d20), мм:</translation>
    </message>
    <message>
        <source>Averaged pressure sensor tube coefficient:</source>
        <translation>Коэффициент осредняющей напорной трубки:</translation>
    </message>
    <message>
        <source>Equivalent pipe roughness:</source>
        <translation>Эквивалентная шероховатость трубопровода:</translation>
    </message>
    <message>
        <source>Edge blunting factor:</source>
        <translation>Коэффициент притупления кромки:</translation>
    </message>
    <message>
        <source>Calibration factor:</source>
        <translation>Градуировочный коэффициент:</translation>
    </message>
    <message>
        <source>Nominal relative diameter:</source>
        <translation>Номинальный относительный диаметр:</translation>
    </message>
    <message>
        <source>The size of the projection of the ONT profile, mm:</source>
        <translation>Размер проекции профиля ОНТ, мм:</translation>
    </message>
</context>
<context>
    <name>dlgPipeEdChannel</name>
    <message>
        <source>Edit Channels</source>
        <translation>Редактирование каналов</translation>
    </message>
    <message>
        <source>Pressure channel:</source>
        <translation>Канал давления:</translation>
    </message>
    <message>
        <source>Temperature channel:</source>
        <translation>Канал температуры:</translation>
    </message>
    <message>
        <source>Flow channel 1:</source>
        <translation>Канал расхода 1:</translation>
    </message>
    <message>
        <source>Flow channel 2:</source>
        <translation>Канал расхода 2:</translation>
    </message>
    <message>
        <source>Flow channel 3:</source>
        <translation>Канал расхода 3:</translation>
    </message>
    <message>
        <source>Humidity channel:</source>
        <translation>Канал влажности:</translation>
    </message>
    <message>
        <source>Atmospheric pressure channel:</source>
        <translation>Канал атмосферного давления:</translation>
    </message>
    <message>
        <source>Density channel:</source>
        <translation>Канал плотности:</translation>
    </message>
    <message>
        <source>Channel concentration of N2:</source>
        <translation>Канал концентрации N2:</translation>
    </message>
    <message>
        <source>Channel concentration of CO2:</source>
        <translation>Канал концентрации CO2:</translation>
    </message>
    <message>
        <source>Combustion power channel:</source>
        <translation>Канал теплоты сгорания:</translation>
    </message>
    <message>
        <source>Primary  pressure sensor</source>
        <translation>Ведущий датчик давления</translation>
    </message>
    <message>
        <source>Primary temperature sensor</source>
        <translation>Ведущий датчик температуры</translation>
    </message>
    <message>
        <source>Level channel:</source>
        <translation>Канал уровня:</translation>
    </message>
    <message>
        <source>Channel lead component:</source>
        <translation>Канал ведущего компонента:</translation>
    </message>
    <message>
        <source>Channel concentration:</source>
        <translation>Канал концентрации:</translation>
    </message>
</context>
<context>
    <name>dlgComSet</name>
    <message>
        <source>Configure the COM port device</source>
        <translation>Настройка COM-портов прибора</translation>
    </message>
    <message>
        <source>Serial port 1</source>
        <translation>Последовательный порт 1</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Скорость обмена</translation>
    </message>
    <message>
        <source>Format of sending bytes</source>
        <translation>Формат посылки байта</translation>
    </message>
    <message>
        <source>Response delay</source>
        <translation>Задержка ответа</translation>
    </message>
    <message>
        <source>Net address</source>
        <translation>Сетевой адрес</translation>
    </message>
    <message>
        <source>Symbol timeout</source>
        <translation>Межсимвольный тайм-аут</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Modbus Slave</source>
        <translation>Ведомый Modbus</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>Serial port 2</source>
        <translation>Последовательный порт 2</translation>
    </message>
    <message>
        <source>Modbus Master</source>
        <translation>Ведущий Modbus</translation>
    </message>
    <message>
        <source>Serial port 3</source>
        <translation>Последовательный порт 3</translation>
    </message>
    <message>
        <source>Expander port:</source>
        <translation>Порт расширителя:</translation>
    </message>
    <message>
        <source>port expander Vorna</source>
        <translation>расширитель портов Vorna</translation>
    </message>
    <message>
        <source>Moxa ioLogic R1420 input expander</source>
        <translation>расширитель входов Moxa ioLogic R1420</translation>
    </message>
</context>
<context>
    <name>dlgEditUserArea</name>
    <message>
        <source>Editing a user&apos;s device area settings</source>
        <translation>Редактирование настроек области пользователя прибора</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Primary channel</source>
        <translation>Первичный канал</translation>
    </message>
    <message>
        <source>Pipeline</source>
        <translation>Трубопровод</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Расход</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Тепло</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Pressure drop/ Flow volume</source>
        <translation>Перепад давления/ Объёмный расход</translation>
    </message>
    <message>
        <source>Enthalpy</source>
        <translation>Энтальпия</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Pi</source>
        <translation>Тр</translation>
    </message>
    <message>
        <source>Si</source>
        <translation>Уз</translation>
    </message>
    <message>
        <source>pC</source>
        <translation>пК</translation>
    </message>
    <message>
        <source>Current number of tags: </source>
        <translation>Текущее количество тегов: </translation>
    </message>
    <message>
        <source>. Maximum: 32.</source>
        <translation>. Максимум: 32.</translation>
    </message>
</context>
<context>
    <name>dlgEth</name>
    <message>
        <source>Configure port Ethernet device</source>
        <translation>Настройка порта Ethernet прибора</translation>
    </message>
    <message>
        <source>IP address of device:</source>
        <translation>IP-адрес прибора:</translation>
    </message>
    <message>
        <source>Subnet mask:</source>
        <translation>Маска подсети:</translation>
    </message>
    <message>
        <source>DNS address:</source>
        <translation>Адрес DNS:</translation>
    </message>
    <message>
        <source>DHCP locator</source>
        <translation>Получать адрес по DHCP</translation>
    </message>
    <message>
        <source>Protocols:</source>
        <translation>Протоколы:</translation>
    </message>
    <message>
        <source>TCP/ Modbus</source>
        <translation>TCP/ Modbus</translation>
    </message>
    <message>
        <source>UDP/ Modbus</source>
        <translation>UDP/ Modbus</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>NTP</source>
        <translation>NTP</translation>
    </message>
    <message>
        <source>IP address of the main NTP server:</source>
        <translation>IP-адрес основного сервера NTP:</translation>
    </message>
    <message>
        <source>IP address of the secondary NTP server:</source>
        <translation>IP-адрес резервного сервера NTP:</translation>
    </message>
</context>
<context>
    <name>dlgGlobal</name>
    <message>
        <source>System device settings</source>
        <translation>Системные настройки прибора</translation>
    </message>
    <message>
        <source>Time of transition to the contractual value of the time turn off the power, sek:</source>
        <translation>Время перехода на договорные значения при отключении питания, с:</translation>
    </message>
    <message>
        <source>Contract start time of the day, h:</source>
        <translation>Договорное время начала суток, ч:</translation>
    </message>
    <message>
        <source>Timezone, UTC:</source>
        <translation>Часовой пояс, UTC:</translation>
    </message>
    <message>
        <source>Daylight saving time</source>
        <translation>Летнее время</translation>
    </message>
    <message>
        <source>The number of significant decimal digits:</source>
        <translation>Количество значащих знаков после запятой:</translation>
    </message>
    <message>
        <source>Units of measurement of heat:</source>
        <translation>Единицы измерения тепла:</translation>
    </message>
    <message>
        <source>kJ</source>
        <translation>КДж</translation>
    </message>
    <message>
        <source>kCal</source>
        <translation>ккал</translation>
    </message>
    <message>
        <source>Pressure units:</source>
        <translation>Единицы измерения давления:</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>КПа</translation>
    </message>
    <message>
        <source>kgf / cm2</source>
        <translation>кгс / см2</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>бар</translation>
    </message>
    <message>
        <source>Volume units:</source>
        <translation>Единицы измерения объёма:</translation>
    </message>
    <message>
        <source>m3</source>
        <translation>м3</translation>
    </message>
    <message>
        <source>t.m3</source>
        <translation>тыс.м3</translation>
    </message>
    <message>
        <source>Time format used for data transfer:</source>
        <translation>Формат времени при передаче данных:</translation>
    </message>
    <message>
        <source>UTC</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>Time MS SQL</source>
        <translation>Время MS SQL</translation>
    </message>
    <message>
        <source>Device measuring cycle:</source>
        <translation>Цикл измерения прибора:</translation>
    </message>
    <message>
        <source>250 ms</source>
        <translation>250 мс</translation>
    </message>
    <message>
        <source>500 ms</source>
        <translation>500 мс</translation>
    </message>
    <message>
        <source>1 sek</source>
        <translation>1 с</translation>
    </message>
    <message>
        <source>2 sek</source>
        <translation>2 с</translation>
    </message>
    <message>
        <source>Backlight of the display device:</source>
        <translation>Подсветка дисплея прибора:</translation>
    </message>
    <message>
        <source>Backlight off</source>
        <translation>Выключена</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 мин</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 мин</translation>
    </message>
    <message>
        <source>3 min</source>
        <translation>3 мин</translation>
    </message>
    <message>
        <source>4 min</source>
        <translation>4 мин</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 мин</translation>
    </message>
    <message>
        <source>Backlight always on</source>
        <translation>Всегда включена</translation>
    </message>
    <message>
        <source>Enable automatic channel scrolling (Slide mode)</source>
        <translation>Автоматическое перелистывание каналов (режим слайд-шоу)</translation>
    </message>
    <message>
        <source>Enable sound confirmations</source>
        <translation>Звуковые подтверждения</translation>
    </message>
    <message>
        <source>User archive sampling period, sec (5..3600):</source>
        <translation>Период записи архива пользователя, с (5..3600):</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
</context>
<context>
    <name>DlgSite</name>
    <message>
        <source>Add heat unit</source>
        <translation>Добавить тепловой узел</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Type of Site:</source>
        <translation>Тип узла:</translation>
    </message>
    <message>
        <source>Water heating system. Accounting on the heat source. TCP 411 (frm 6.1)</source>
        <translation>Водяная система теплоснабжения. Учёт на источнике тепла. ТКП 411 (ф-ла 6.1)</translation>
    </message>
    <message>
        <source>Water heating system. With individual fed line. TCP 411 (frm 6.2)</source>
        <translation>Водяная система теплоснабжения. С индивидуальной подпиткой. ТКП 411 (ф-ла 6.2)</translation>
    </message>
    <message>
        <source>Water heating system. With individual fed line. TCP 411 (frm 6.3)</source>
        <translation>Водяная система теплоснабжения. С индивидуальной подпиткой. ТКП 411 (ф-ла 6.3)</translation>
    </message>
    <message>
        <source>Steam heating system. TCP 411 (frm 6.5)</source>
        <translation>Паровая система теплоснабжения. ТКП 411 (ф-ла 6.5)</translation>
    </message>
    <message>
        <source>Water heating system. With group feed. TCP 411 (frm 6.4)</source>
        <translation>Водяная система теплоснабжения. С групповой подпиткой. ТКП 411 (ф-ла 6.4)</translation>
    </message>
    <message>
        <source>Highway. For the group with the make-up. TCP 411 (frm 6.4)</source>
        <translation>Магистраль. Для группы с подпиткой. ТКП 411 (ф-ла 6.4)</translation>
    </message>
    <message>
        <source>Name of Site:</source>
        <translation>Имя узла:</translation>
    </message>
    <message>
        <source>The number of supply pipes:</source>
        <translation>Количество подающих трубопроводов:</translation>
    </message>
    <message>
        <source>The number of the return piping:</source>
        <translation>Количество обратных трубопроводов:</translation>
    </message>
    <message>
        <source>The number of pipelines feeding:</source>
        <translation>Количество трубопроводов подпитки:</translation>
    </message>
    <message>
        <source>Archival preservation rules</source>
        <translation>Правила архивного хранения</translation>
    </message>
    <message>
        <source>Handling emergency situations:</source>
        <translation>Обработка нештатных ситуаций:</translation>
    </message>
    <message>
        <source>Contract flowrate:</source>
        <translation>Договорное значение:</translation>
    </message>
    <message>
        <source>Abnormal situation in the pipeline</source>
        <translation>Нештатная ситуация в трубопроводе</translation>
    </message>
    <message>
        <source>The T difference is less than the permissible</source>
        <translation>Разность T меньше допустимой</translation>
    </message>
    <message>
        <source>Lack of coolant</source>
        <translation>Отсутствие теплоносителя</translation>
    </message>
    <message>
        <source>Reverse coolant</source>
        <translation>Обратный ход теплоносителя</translation>
    </message>
    <message>
        <source>Minimum temperature difference:</source>
        <translation>Минимальная разность температур:</translation>
    </message>
</context>
<context>
    <name>dlgChControl</name>
    <message>
        <source>Add a control channel</source>
        <translation>Добавить канал управления</translation>
    </message>
    <message>
        <source>Control channel</source>
        <translation>Канал управления</translation>
    </message>
    <message>
        <source>Type output:</source>
        <translation>Тип выхода:</translation>
    </message>
    <message>
        <source>Namber output:</source>
        <translation>Номер выхода:</translation>
    </message>
    <message>
        <source>Remote signaling</source>
        <translation>Телесигнализация</translation>
    </message>
    <message>
        <source>Analog 0..20</source>
        <translation>Аналоговый 0..20</translation>
    </message>
    <message>
        <source>Analog 4..20</source>
        <translation>Аналоговый 4..20</translation>
    </message>
    <message>
        <source>Digital control</source>
        <translation>Дискретное управление</translation>
    </message>
    <message>
        <source>Name of control channel:</source>
        <translation>Имя канала управления:</translation>
    </message>
    <message>
        <source>Type of input channel:</source>
        <translation>Тип входного канала:</translation>
    </message>
    <message>
        <source>Number of channel:</source>
        <translation>Номер канала:</translation>
    </message>
    <message>
        <source>Primary channel</source>
        <translation>Первичный канал</translation>
    </message>
    <message>
        <source>Pipeline</source>
        <translation>Трубопровод</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Parameter:</source>
        <translation>Параметр:</translation>
    </message>
    <message>
        <source>Consumption</source>
        <translation>Расход</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Тепло</translation>
    </message>
    <message>
        <source>Average pressure</source>
        <translation>Среднее давление</translation>
    </message>
    <message>
        <source>Average temperature</source>
        <translation>Средняя температура</translation>
    </message>
    <message>
        <source>pressure drop</source>
        <translation>перепад давления</translation>
    </message>
    <message>
        <source>Enthalpy</source>
        <translation>Энтальпия</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>Concentration/ Adiabate</source>
        <translation>Концентрация/ Адиабата</translation>
    </message>
    <message>
        <source>Dynamic viscosity</source>
        <translation>Динамическая вязкость</translation>
    </message>
    <message>
        <source>Minimum range:</source>
        <translation>Минимум диапазона:</translation>
    </message>
    <message>
        <source>Maximum range:</source>
        <translation>Максимум диапазона:</translation>
    </message>
    <message>
        <source>Polarity:</source>
        <translation>Полярность:</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Отрицательная</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>Положительная</translation>
    </message>
    <message>
        <source>Light indication</source>
        <translation>Световая индикация</translation>
    </message>
    <message>
        <source>Included if more than... :</source>
        <translation>Включить, если больше... :</translation>
    </message>
    <message>
        <source>Off if less than... :</source>
        <translation>Выключить, если меньше... :</translation>
    </message>
</context>
<context>
    <name>dlgFormul</name>
    <message>
        <source>Add node individual (formula)</source>
        <translation>Добавить индивидуальный узел (формула)</translation>
    </message>
    <message>
        <source>Node customizable</source>
        <translation>Настраиваемый узел</translation>
    </message>
    <message>
        <source>Formula:</source>
        <translation>Формула:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Result with accumulation</source>
        <translation>Результат с накоплением</translation>
    </message>
    <message>
        <source>The result with averaging</source>
        <translation>Результат с усреднением</translation>
    </message>
    <message>
        <source>Archival preservation rules</source>
        <translation>Правила архивного хранения</translation>
    </message>
</context>
<context>
    <name>dlgedsite</name>
    <message>
        <source>Edit node</source>
        <translation>Редактирование узла</translation>
    </message>
    <message>
        <source>Type of Site:</source>
        <translation>Тип узла:</translation>
    </message>
    <message>
        <source>Water heating system. Accounting on the heat source. TCP 411 (frm 6.1)</source>
        <translation>Водяная система теплоснабжения. Учёт на источнике тепла. ТКП 411 (ф-ла 6.1)</translation>
    </message>
    <message>
        <source>Water heating system. With individual fed line. TCP 411 (frm 6.2)</source>
        <translation>Водяная система теплоснабжения. С индивидуальной подпиткой. ТКП 411 (ф-ла 6.2)</translation>
    </message>
    <message>
        <source>Water heating system. With individual fed line. TCP 411 (frm 6.3)</source>
        <translation>Водяная система теплоснабжения. С индивидуальной подпиткой. ТКП 411 (ф-ла 6.3)</translation>
    </message>
    <message>
        <source>Steam heating system. TCP 411 (frm 6.5)</source>
        <translation>Паровая система теплоснабжения. ТКП 411 (ф-ла 6.5)</translation>
    </message>
    <message>
        <source>Water heating system. With group feed. TCP 411 (frm 6.4)</source>
        <translation>Водяная система теплоснабжения. С групповой подпиткой. ТКП 411 (ф-ла 6.4)</translation>
    </message>
    <message>
        <source>Highway. For the group with the make-up. TCP 411 (frm 6.4)</source>
        <translation>Магистраль. Для группы с подпиткой. ТКП 411 (ф-ла 6.4)</translation>
    </message>
    <message>
        <source>Name of Site:</source>
        <translation>Имя узла:</translation>
    </message>
    <message>
        <source>Numbers of supply pipes:</source>
        <translation>Номера подающих трубопроводов:</translation>
    </message>
    <message>
        <source>Return pipe numbers:</source>
        <translation>Номера обратных трубопроводов:</translation>
    </message>
    <message>
        <source>Recharge piping numbers:</source>
        <translation>Номера трубопроводов подпитки:</translation>
    </message>
    <message>
        <source>Cold source pressure channel:</source>
        <translation>Канал давления холодного источника:</translation>
    </message>
    <message>
        <source>Cold source temperature channel:</source>
        <translation>Канал температуры холодного источника:</translation>
    </message>
    <message>
        <source>Heat loss channel:</source>
        <translation>Канал тепловых потерь:</translation>
    </message>
    <message>
        <source>Archival preservation rules</source>
        <translation>Правила архивного хранения</translation>
    </message>
    <message>
        <source>Handling emergency situations:</source>
        <translation>Обработка нештатных ситуаций:</translation>
    </message>
    <message>
        <source>Contract flowrate:</source>
        <translation>Договорное значение:</translation>
    </message>
    <message>
        <source>Abnormal situation in the pipeline</source>
        <translation>Нештатная ситуация в трубопроводе</translation>
    </message>
    <message>
        <source>The T difference is less than the permissible</source>
        <translation>Разность T меньше допустимой</translation>
    </message>
    <message>
        <source>Lack of coolant</source>
        <translation>Отсутствие теплоносителя</translation>
    </message>
    <message>
        <source>Reverse coolant</source>
        <translation>Обратный ход теплоносителя</translation>
    </message>
    <message>
        <source>Minimum temperature difference:</source>
        <translation>Минимальная разность температур:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Save reports</source>
        <translation>Сохранить отчёты</translation>
    </message>
    <message>
        <source>Report text file (*.txt);;Report file (*.pdf);;Report file (*.html)</source>
        <translation>Текстовый файл отчёта (*.txt);;Файл отчёта (*.pdf);;Файл отчёта (*.html)</translation>
    </message>
</context>
<context>
    <name>dlgArhivError</name>
    <message>
        <source>No found errors</source>
        <translation>Ошибок не обнаружено</translation>
    </message>
    <message>
        <source>Save error report</source>
        <translation>Сохранить отчёт об ошибках</translation>
    </message>
    <message>
        <source>Report text file (*.txt);;Report file (*.html)</source>
        <translation>Текстовый файл отчёта (*.txt);;Файл отчёта (*.html)</translation>
    </message>
    <message>
        <source>During the period: at </source>
        <translation>За период: с </translation>
    </message>
    <message>
        <source> to </source>
        <translation> по </translation>
    </message>
</context>
<context>
    <name>dlgArhivWorks</name>
    <message>
        <source>Work with archived device data</source>
        <translation>Работа с архивными данными прибора</translation>
    </message>
    <message>
        <source>Select archive type</source>
        <translation>Выберите тип архива</translation>
    </message>
    <message>
        <source>Hourly archive</source>
        <translation>Часовой архив</translation>
    </message>
    <message>
        <source>Daily archive</source>
        <translation>Суточный архив</translation>
    </message>
    <message>
        <source>Monthly archive</source>
        <translation>Месячный архив</translation>
    </message>
    <message>
        <source>All archives</source>
        <translation>Все архивы</translation>
    </message>
    <message>
        <source>Select channel type</source>
        <translation>Выберите тип канала</translation>
    </message>
    <message>
        <source>Primary channel</source>
        <translation>Первичный канал</translation>
    </message>
    <message>
        <source>Pipeline</source>
        <translation>Трубопровод</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Select starting channel number</source>
        <translation>Выберите номер начального канала</translation>
    </message>
    <message>
        <source>Select number of channels</source>
        <translation>Выберите количество каналов</translation>
    </message>
    <message>
        <source>Start by </source>
        <translation>Начало </translation>
    </message>
    <message>
        <source>Stop by</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Extended</source>
        <translation>Расширенный</translation>
    </message>
</context>
<context>
    <name>DlgPipe</name>
    <message>
        <source>Add pipeline</source>
        <translation>Добавить трубопровод</translation>
    </message>
    <message>
        <source>Pipe</source>
        <translation>Трубопровод</translation>
    </message>
    <message>
        <source>Name of pipe:</source>
        <translation>Имя трубопровода:</translation>
    </message>
    <message>
        <source>Type of heat medium:</source>
        <translation>Тип теплоносителя:</translation>
    </message>
    <message>
        <source>Saturated steam</source>
        <translation>Насыщенный пар</translation>
    </message>
    <message>
        <source>Superheated steam</source>
        <translation>Перегретый пар</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Вода</translation>
    </message>
    <message>
        <source>Natural gas</source>
        <translation>Природный газ</translation>
    </message>
    <message>
        <source>Air</source>
        <translation>Воздух</translation>
    </message>
    <message>
        <source>Nitrogen</source>
        <translation>Азот</translation>
    </message>
    <message>
        <source>Acetylene</source>
        <translation>Ацетилен</translation>
    </message>
    <message>
        <source>Oxygen</source>
        <translation>Кислород</translation>
    </message>
    <message>
        <source>Carbon dioxide</source>
        <translation>Диоксид углерода</translation>
    </message>
    <message>
        <source>Ammonia</source>
        <translation>Аммиак</translation>
    </message>
    <message>
        <source>Argon</source>
        <translation>Аргон</translation>
    </message>
    <message>
        <source>Hydrogen</source>
        <translation>Водород</translation>
    </message>
    <message>
        <source>Nitric acid</source>
        <translation>Азотная кислота</translation>
    </message>
    <message>
        <source>Carbamide</source>
        <translation>Карбамид</translation>
    </message>
    <message>
        <source>Wastewater</source>
        <translation>Сточные воды</translation>
    </message>
    <message>
        <source>Shell Heat Transfer Oil S2</source>
        <translation>Термомасло Shell S2</translation>
    </message>
    <message>
        <source>Gas mixtures</source>
        <translation>Газовые смеси</translation>
    </message>
    <message>
        <source>Natural gas extended</source>
        <translation>Природный газ расширенный</translation>
    </message>
    <message>
        <source>Wet gas mixture</source>
        <translation>Влажная газовая смесь</translation>
    </message>
    <message>
        <source>CG 501</source>
        <translation>ГС 501</translation>
    </message>
    <message>
        <source>CG 502</source>
        <translation>ГС 502</translation>
    </message>
    <message>
        <source>CG 503</source>
        <translation>ГС 503</translation>
    </message>
    <message>
        <source>Flow rate determination method:</source>
        <translation>Метод определения расхода:</translation>
    </message>
    <message>
        <source>Averaging the pressure tube</source>
        <translation>Осредняющая напорная трубка</translation>
    </message>
    <message>
        <source>Aperture angle</source>
        <translation>Диафрагма с угловым отбором</translation>
    </message>
    <message>
        <source>Aperture three radian</source>
        <translation>Диафрагма с трёхрадиусным отбором</translation>
    </message>
    <message>
        <source>Diaphragm flange</source>
        <translation>Диафрагма с фланцевым отбором</translation>
    </message>
    <message>
        <source>Diaphragm 1195</source>
        <translation>Диафрагма 1195</translation>
    </message>
    <message>
        <source>Diaphragm 405C</source>
        <translation>Диафрагма 405С</translation>
    </message>
    <message>
        <source>Diaphragm 405P</source>
        <translation>Диафрагма 405П</translation>
    </message>
    <message>
        <source>Diaphragm 1595  three radian</source>
        <translation>Диафрагма 1595 с трёхрадиусным отбором</translation>
    </message>
    <message>
        <source>Diaphragm 1595 flange</source>
        <translation>Диафрагма 1595 с фланцевым отбором</translation>
    </message>
    <message>
        <source>Volumetric flow meter</source>
        <translation>Счётчик объёмного расхода</translation>
    </message>
    <message>
        <source>Mass flowmeter</source>
        <translation>Счётчик массового расхода</translation>
    </message>
    <message>
        <source>Diaphragm less than 50 mm</source>
        <translation>Диафрагма менее 50 мм</translation>
    </message>
    <message>
        <source>Wear resistant diaphragm</source>
        <translation>Износоустойчивая диафрагма</translation>
    </message>
    <message>
        <source>Conical entrance diaphragm</source>
        <translation>Диафрагма с коническим входом</translation>
    </message>
    <message>
        <source>Segment diaphragm</source>
        <translation>Сегментная диафрагма</translation>
    </message>
    <message>
        <source>Double diaphragm</source>
        <translation>Двойная диафрагма</translation>
    </message>
    <message>
        <source>Cylindrical nozzle</source>
        <translation>Цилиндрическое сопло</translation>
    </message>
    <message>
        <source>1/4 circle nozzle</source>
        <translation>Сопло «четверть круга»</translation>
    </message>
    <message>
        <source>ISA 1932 nozzle</source>
        <translation>Сопло ИСА 1932</translation>
    </message>
    <message>
        <source>Ellipse nozzle</source>
        <translation>Эллиптическое сопло</translation>
    </message>
    <message>
        <source>Venturi nozzle</source>
        <translation>Сопло Вентури</translation>
    </message>
    <message>
        <source>Welded Venturi pipe</source>
        <translation>Сварная труба Вентури</translation>
    </message>
    <message>
        <source>Venturi pipe cast</source>
        <translation>Литая труба Вентури</translation>
    </message>
    <message>
        <source>Venturi tube processed</source>
        <translation>Обработанная труба Вентури</translation>
    </message>
    <message>
        <source>Additionally...</source>
        <translation>Дополнительно...</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Диапазон:</translation>
    </message>
    <message>
        <source>Temperature, gr.C:</source>
        <translation>Температура, °C:</translation>
    </message>
    <message>
        <source>Pressure, kPa:</source>
        <translation>Давление, кПа:</translation>
    </message>
    <message>
        <source>Consumption, m3/h:</source>
        <translation>Расход, м3/ч:</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Минимум:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Максимум:</translation>
    </message>
    <message>
        <source>Contract value:</source>
        <translation>Договорное значение:</translation>
    </message>
    <message>
        <source>Way of handling contingencies:</source>
        <translation>Способ обработки нештатных ситуаций:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартный</translation>
    </message>
    <message>
        <source>Extended</source>
        <translation>Расширенный</translation>
    </message>
    <message>
        <source>AutoSteam</source>
        <translation>АвтоПар</translation>
    </message>
    <message>
        <source>Сontractual value of atmospheric pressure, kPa:</source>
        <translation>Договорное значение атмосферного давления, кПа:</translation>
    </message>
    <message>
        <source>The number of differential pressure transmitters:</source>
        <translation>Количество датчиков перепада давления:</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Archival preservation rules</source>
        <translation>Правила архивного хранения</translation>
    </message>
    <message>
        <source>Type of flowmeter or tray:</source>
        <translation>Тип расходомера или лотка:</translation>
    </message>
    <message>
        <source>Level, sm:</source>
        <translation>Уровень, см:</translation>
    </message>
    <message>
        <source>Minimum density, kg/m3</source>
        <translation>Минимальная плотность, кг/м3</translation>
    </message>
    <message>
        <source>Parshall tray P1-1</source>
        <translation>Лоток Паршала П1-1</translation>
    </message>
    <message>
        <source>Parshall tray P2-2</source>
        <translation>Лоток Паршала П2-2</translation>
    </message>
    <message>
        <source>Parshall tray P3-3</source>
        <translation>Лоток Паршала П3-3</translation>
    </message>
    <message>
        <source>Parshall tray P4-6</source>
        <translation>Лоток Паршала П4-6</translation>
    </message>
    <message>
        <source>Parshall tray P5-9</source>
        <translation>Лоток Паршала П5-9</translation>
    </message>
    <message>
        <source>Parshall tray P6-12</source>
        <translation>Лоток Паршала П6-12</translation>
    </message>
    <message>
        <source>Parshall tray P7-18</source>
        <translation>Лоток Паршала П7-18</translation>
    </message>
    <message>
        <source>Parshall tray P8-24</source>
        <translation>Лоток Паршала П8-24</translation>
    </message>
    <message>
        <source>Parshall tray P9-36</source>
        <translation>Лоток Паршала П9-36</translation>
    </message>
    <message>
        <source>Parshall tray P10-48</source>
        <translation>Лоток Паршала П10-48</translation>
    </message>
    <message>
        <source>Ventury tray T1</source>
        <translation>Лоток Вентури Т1</translation>
    </message>
    <message>
        <source>Ventury tray T2</source>
        <translation>Лоток Вентури Т2</translation>
    </message>
    <message>
        <source>Ventury tray T3</source>
        <translation>Лоток Вентури Т3</translation>
    </message>
    <message>
        <source>Ventury tray T4</source>
        <translation>Лоток Вентури Т4</translation>
    </message>
    <message>
        <source>Ventury tray T5</source>
        <translation>Лоток Вентури Т5</translation>
    </message>
    <message>
        <source>Ventury tray T6</source>
        <translation>Лоток Вентури Т6</translation>
    </message>
    <message>
        <source>Ventury tray T7</source>
        <translation>Лоток Вентури Т7</translation>
    </message>
    <message>
        <source>Ventury tray T8</source>
        <translation>Лоток Вентури Т8</translation>
    </message>
    <message>
        <source>Ventury tray T9</source>
        <translation>Лоток Вентури Т9</translation>
    </message>
    <message>
        <source>Thin wall tray with triangular cutout</source>
        <translation>Тонкостенный лоток с треугольным вырезом</translation>
    </message>
    <message>
        <source>Pressure drop, kPa:</source>
        <translation>Перепад давления, кПа:</translation>
    </message>
    <message>
        <source>Consumption, kG/h:</source>
        <translation>Расход, кг/ч:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No room in the tables for the new record and the channels it needs</source>
        <translation>В таблицах нет места для новой записи и нужных ей каналов</translation>
    </message>
    <message>
        <source>Edit sensor properties</source>
        <translation>Редактирование свойств датчика</translation>
    </message>
    <message>
        <source>Edit custom node properties (formulas)</source>
        <translation>Редактирование свойств индивидуального узла (формулы)</translation>
    </message>
    <message>
        <source>Edit site properties</source>
        <translation>Редактирование свойств узла учёта</translation>
    </message>
    <message>
        <source>Edit control channel properties</source>
        <translation>Редактирование свойств канала управления</translation>
    </message>
    <message>
        <source>No found errors</source>
        <translation>Ошибок не обнаружено</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Edit pipeline properties</source>
        <translation>Редактирование свойств трубопровода</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The report would replace its template: choose another file for the report (report %1, template %2)</source>
        <translation>Отчёт заменил бы свой шаблон: выберите для отчёта другой файл (отчёт %1, шаблон %2)</translation>
    </message>
    <message>
        <source>The configuration was written into the device but not verified: it could not be read back from the device.</source>
        <translation>Конфигурация записана в прибор, но не проверена: её не удалось прочитать из прибора.</translation>
    </message>
    <message>
        <source>The configuration was written into the device but not verified: the copy to compare it with could not be saved.</source>
        <translation>Конфигурация записана в прибор, но не проверена: не удалось сохранить копию для сравнения.</translation>
    </message>
    <message>
        <source>No working copy of the access code setting could be made (%2): %1</source>
        <translation>Нет рабочей копии кода доступа (%2): %1</translation>
    </message>
</context>
<context>
    <name>Vorna3Device</name>
    <message>
        <source>The composition values of pipeline %1 could not be read from the device</source>
        <translation>Не удалось прочитать из прибора параметры состава среды трубопровода %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No working copy of the configuration could be made (%2): %1</source>
        <translation>Нет рабочей копии конфигурации (%2): %1</translation>
    </message>
    <message>
        <source>No working copy of the connection settings could be made (%2): %1</source>
        <translation>Нет рабочей копии настроек связи (%2): %1</translation>
    </message>
    <message>
        <source>The connection settings could not be read (%2): %1</source>
        <translation>Не удалось прочитать настройки связи (%2): %1</translation>
    </message>
    <message>
        <source>Configuration not put into operation</source>
        <translation>Конфигурация не введена в работу</translation>
    </message>
    <message>
        <source>The configuration was written into the device and verified, but the device did not take the commands that put it into operation.</source>
        <translation>Конфигурация записана в прибор и проверена, но прибор не принял команды ввода её в работу.</translation>
    </message>
</context>
<context>
    <name>ReplaceQuestion</name>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 уже существует.</translation>
    </message>
    <message>
        <source>Do you want to replace it?</source>
        <translation>Заменить его?</translation>
    </message>
    <message>
        <source>These files will be written. Those marked already exist: do you want to replace them?</source>
        <translation>Будут записаны эти файлы. Отмеченные уже существуют: заменить их?</translation>
    </message>
    <message>
        <source>%1 (already exists)</source>
        <translation>%1 (уже существует)</translation>
    </message>
</context>
</TS>
